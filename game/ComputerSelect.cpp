#include "ComputerSelect.h"

#include <cstdio>
#include <initializer_list>

#include "ComputerCommon.h"
#include "RecordNumbers.h"
#include "Scoring.h"
#include "Screen.h"

namespace {

bool grande_offered(const DadexWork* w) {
    return category_offered(w, GRANDE) || category_offered(w, SECOND_GRANDE);
}

bool face_offered_with(const DadexWork* w, short face, short at_least) {
    return w->count_turn[face] >= at_least && category_offered(w, face);
}

// Enters the category; the result of the choice is 0: something was entered.
short enter(DadexWork* w, short category) {
    select_(w, category);
    return 0;
}

// The first offered category of the list, or 0 when none is.
short first_offered(const DadexWork* w, std::initializer_list<short> categories) {
    for (short k : categories)
        if (category_offered(w, k)) return k;
    return 0;
}

// "3rd Grande!", "4th Grande!" and so on, blanked to the end of the message line.
void announce_grande(DadexWork* w, short number) {
    char ordinal[12];
    if (number == 3)
        std::snprintf(ordinal, sizeof ordinal, "3rd");
    else
        std::snprintf(ordinal, sizeof ordinal, "%dth", number);
    char text[32];
    std::snprintf(text, sizeof text, "%s Grande!", ordinal);
    char line[22];
    std::snprintf(line, sizeof line, "%-21.21s", text);
    DispMsgp(w, line);
}

}  // namespace

short select_com(DadexWork* w) {
    const short own = w->side;

    // A third or later Grande is a joker: it fills an open category at its highest value.
    if (w->grande == 1 && w->grandes[own] > 1) {
        computer_pause(w);
        announce_grande(w, static_cast<short>(w->grandes[own] + 1));
        computer_pause(w);
        short joker = first_offered(w, {6, 5, ESCALERA, FUL, POCA, 4, 3, 2, 1});
        if (joker != 0) return enter(w, joker);
    }

    if (grande_offered(w)) return enter(w, NEXT_GRANDE);
    if (category_offered(w, ESCALERA)) return enter(w, ESCALERA);
    if (category_offered(w, FUL)) return enter(w, FUL);

    for (short f = 6; f >= 1; f--)
        if (face_offered_with(w, f, 4)) return enter(w, f);

    for (short f = 1; f <= 6; f++) {
        if (!face_offered_with(w, f, 3)) continue;
        if (f != 6) return enter(w, f);
        // Three sixes: Poca, or the ones, rather than the sixes.
        if (category_offered(w, POCA)) return enter(w, POCA);
        if (category_offered(w, 1)) return enter(w, 1);
        return enter(w, 6);
    }

    if (category_offered(w, POCA)) return enter(w, POCA);

    for (short f = 1; f <= 2; f++)
        if (face_offered_with(w, f, 1)) return enter(w, f);
    for (short f = 3; f <= 6; f++)
        if (face_offered_with(w, f, 2)) return enter(w, f);
    for (short f = 3; f <= 6; f++)
        if (face_offered_with(w, f, 1)) return enter(w, f);

    return 1;
}

short select_X(DadexWork* w) {
    const short own = w->side;
    const short other = other_side(w);

    if (category_offered(w, 1)) return enter(w, 1);
    if (category_offered(w, 2)) return enter(w, 2);

    if (w->grandes[own] < w->grandes[other]) {
        // Behind in Grandes: the Grande is kept for as long as anything else can go.
        if (select_X2(w) == 0) return 0;
        if (grande_offered(w)) return enter(w, NEXT_GRANDE);
        return 1;
    }
    if (grande_offered(w)) return enter(w, NEXT_GRANDE);
    return select_X2(w);
}

short select_X2(DadexWork* w) {
    short k = first_offered(w, {3, 4, ESCALERA, 5, 6, FUL, POCA});
    if (k == 0) return 1;
    return enter(w, k);
}
