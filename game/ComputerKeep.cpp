#include "ComputerKeep.h"

#include <array>

#include "ComputerCommon.h"
#include "Dice.h"
#include "Judge.h"
#include "RecordNumbers.h"

// The opposite-face groups: group 1 the faces 1 and 6, group 2 the faces 2 and 5,
// group 3 the faces 3 and 4. A group's number is also its low face.

namespace {

short group_of(short face) {
    if (face == 1 || face == 6) return 1;
    if (face == 2 || face == 5) return 2;
    return 3;
}

bool in_group(short face, short group) {
    return face == group || face == opposite(group);
}

// The nth group (1 = first, in group order) holding exactly n dice; 0 when there is none.
short group_with(const DadexWork* w, short n, short which = 1) {
    for (short g = 1; g <= 3; g++)
        if (w->group[g] == n && --which == 0) return g;
    return 0;
}

// Either face of the group still open on the sheet.
bool group_faces_open(const DadexWork* w, short group) {
    return category_open(w, group) || category_open(w, opposite(group));
}

// Takes back the marks of the first `n` dice (in die order) of the group.
void unmark_group(DadexWork* w, short group, short n) {
    short kept = 0;
    for (short i = 1; i <= 5 && kept < n; i++) {
        if (in_group(w->dice[i], group)) {
            change(w, i);
            kept++;
        }
    }
}

// The die of a lone group, whichever of the group's faces it shows.
void mark_lone_die(DadexWork* w, short group) {
    mark_first_showing(w, group);
    mark_first_showing(w, opposite(group));
}

// The faces of two pair groups in the order the computer wants them kept.
const std::array<short, 4>& pair_face_order(short pair1, short pair2) {
    static const std::array<short, 4> groups_1_2 = {2, 1, 5, 6};
    static const std::array<short, 4> groups_1_3 = {3, 1, 4, 6};
    static const std::array<short, 4> groups_2_3 = {2, 3, 5, 4};
    if (pair1 == 1) return pair2 == 2 ? groups_1_2 : groups_1_3;
    return groups_2_3;
}

void keep_trio(DadexWork* w) {
    keep3(w, 3);
}
void keep_pair(DadexWork* w) {
    keep3(w, 2);
}

}  // namespace

short count_group(DadexWork* w) {
    w->group[1] = w->group[2] = w->group[3] = 0;
    for (short i = 1; i <= 5; i++) w->group[group_of(w->dice[i])]++;

    short sorted[3];
    bsort(&w->group[1], sorted, 3);
    w->group_code = static_cast<short>(100 * sorted[0] + 10 * sorted[1] + sorted[2]);
    return w->group_code;
}

void keep3(DadexWork* w, short n) {
    short group = group_with(w, n);
    for (short i = 1; i <= 5; i++)
        if (w->changed[i] == 0) change(w, i);
    unmark_group(w, group, n);
}

void keep_alt(DadexWork* w, short face, short n) {
    for (short i = 1; i <= 5; i++) change(w, i);
    unmark_group(w, group_of(face), n);
}

void choice14(DadexWork* w) {
    mark_lone_die(w, group_with(w, 1));
}

void choice23(DadexWork* w) {
    short pair = group_with(w, 2);
    short trio = group_with(w, 3);
    short d = draw_percentile();

    if (group_faces_open(w, trio) || category_open(w, POCA))
        keep_trio(w);
    else if (group_faces_open(w, pair))
        keep_pair(w);
    else if (!category_open(w, FUL))
        keep_trio(w);
    else if (d > 50)
        mark_all_showing(w, opposite(trio));
    else
        mark_all_showing(w, trio);
}

void choice113(DadexWork* w) {
    short trio = group_with(w, 3);
    short d = draw_percentile();

    // With the trio's faces and Poca used, a lone die is sometimes tried instead; in the
    // last rounds (8 to 11) only rarely.
    short try_lone_above = (w->round >= 8) ? 95 : 50;

    if (group_faces_open(w, trio) || category_open(w, POCA))
        keep_trio(w);
    else if (d > try_lone_above)
        choice113_2(w);
    else
        keep_trio(w);
}

void choice113_2(DadexWork* w) {
    short trio = group_with(w, 3);
    short lone1 = group_with(w, 1, 1);
    short lone2 = group_with(w, 1, 2);
    // The face the second lone die shows, and the high face of the first lone group.
    short f2 = (w->count[lone2] == 1) ? lone2 : opposite(lone2);
    short h1 = opposite(lone1);
    short d1 = draw_percentile();
    short d2 = draw_percentile();

    if (category_open(w, f2) && category_open(w, h1))
        mark_first_showing(w, d1 <= 50 ? f2 : lone2);
    else if (category_open(w, f2))
        mark_first_showing(w, f2);
    else if (category_open(w, lone2))
        mark_first_showing(w, lone2);
    else if (category_open(w, FUL) && d1 > 40)
        keep_trio(w);
    else if (category_open(w, FUL))
        mark_first_showing(w, d2 <= 50 ? f2 : lone2);
    else if (!category_open(w, ESCALERA) || trio != 3)
        keep_trio(w);
    else
        // Trio in the faces 3 and 4 with Escalera open: throw one of its dice again.
        mark_first_showing(w, w->count[3] > 1 ? 3 : 4);
}

void choice122(DadexWork* w) {
    short lone = group_with(w, 1);
    short pair1 = group_with(w, 2, 1);
    short pair2 = group_with(w, 2, 2);
    short d = draw_percentile();

    // The pair group kept is that of the first open face in this order.
    for (short face : pair_face_order(pair1, pair2)) {
        if (category_open(w, face)) {
            keep_alt(w, face, 5);
            return;
        }
    }
    if (category_open(w, FUL))
        mark_lone_die(w, lone);
    else
        keep_alt(w, d > 50 ? pair1 : pair2, 5);
}
