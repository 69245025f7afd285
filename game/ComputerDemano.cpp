#include "ComputerDemano.h"

#include "ComputerCommon.h"
#include "ComputerKeep.h"
#include "Dice.h"
#include "GameStart.h"
#include "RecordNumbers.h"
#include "Scoring.h"
#include "Screen.h"

// Each served hand ends in one of three kinds of action: take it (enter it on the first
// throw, result 0), pursue something else (mark dice for the second throw, result 1),
// or throw all five dice again (result 0).

namespace {

short times_served(const DadexWork* w, short category) {
    return w->demano[own_cell(w, category)];
}

short take(DadexWork* w, short category) {
    DispMsg(w, demano_message(category));
    computer_pause(w);
    select_(w, category);
    return 0;
}

short throw_again(DadexWork* w, short category) {
    demano2_com(w, category);
    return 0;
}

// The served Ful: the face of the pair and that of the trio. When they are opposite faces
// all five dice are in one group, and turning the pair over would make five alike.
struct ServedFul {
    short pair;
    short trio;
    bool opposite_faces() const { return opposite(pair) == trio; }
};

short rethrow_pair(DadexWork* w, const ServedFul& ful) {
    // With opposite faces one pair die stays: it can still be turned over.
    if (ful.opposite_faces())
        mark_first_showing(w, ful.pair);
    else
        mark_all_showing(w, ful.pair);
    return 1;
}

short rethrow_both_pair_dice(DadexWork* w, const ServedFul& ful) {
    mark_all_showing(w, ful.pair);
    return 1;
}

short two_three_rule(DadexWork* w, const ServedFul& ful) {
    // Five dice in one group have no pair group and no trio group to keep apart:
    // the pair's dice are thrown again.
    if (ful.opposite_faces()) return rethrow_both_pair_dice(w, ful);
    choice23(w);
    return 1;
}

// The served Poca: the face of the four and that of the fifth die.
struct ServedPoca {
    short four;
    short single;
    bool opposite_faces() const { return opposite(four) == single; }
};

short rethrow_lone_die(DadexWork* w, const ServedPoca& poca) {
    mark_first_showing(w, poca.single);
    return 1;
}

short rethrow_one_of_four(DadexWork* w, const ServedPoca& poca) {
    mark_first_showing(w, poca.four);
    return 1;
}

// With opposite faces the fifth die can be turned over later, so one of the four goes.
short rethrow_lone_or_one_of_four(DadexWork* w, const ServedPoca& poca) {
    if (poca.opposite_faces()) return rethrow_one_of_four(w, poca);
    return rethrow_lone_die(w, poca);
}

}  // namespace

short edemano(DadexWork* w) {
    if (times_served(w, ESCALERA) > 0) return throw_again(w, ESCALERA);
    return take(w, ESCALERA);
}

short fdemano(DadexWork* w) {
    const ServedFul ful = {face_shown_by(w, 2), face_shown_by(w, 3)};
    const short own = w->side;
    const short other = other_side(w);

    if (category_open(w, FUL) && !ful.opposite_faces()) return take(w, FUL);

    short d = draw_percentile();

    if (times_served(w, FUL) == 0) {
        if (!category_open(w, ful.trio)) {
            if (w->round >= 8) return d > 95 ? rethrow_pair(w, ful) : take(w, FUL);
            return d <= 70 ? take(w, FUL) : rethrow_pair(w, ful);
        }
        if (d <= 30 || w->total[other] > w->total[own] + 35) return rethrow_pair(w, ful);
        return take(w, FUL);
    }

    if (category_open(w, POCA) || category_open(w, ful.trio))
        return d > 99 ? throw_again(w, FUL) : rethrow_pair(w, ful);
    if (category_open(w, ful.pair))
        return d > 50 ? throw_again(w, FUL) : rethrow_both_pair_dice(w, ful);
    if (w->grandes[own] >= w->grandes[other])
        return d > 50 ? two_three_rule(w, ful) : throw_again(w, FUL);
    // Behind in Grandes: the pair is thrown again.
    return rethrow_pair(w, ful);
}

short pdemano(DadexWork* w) {
    const ServedPoca poca = {face_shown_by(w, 4), face_shown_by(w, 1)};

    short d = draw_percentile();

    if (times_served(w, POCA) >= 1) {
        if (category_open(w, poca.four)) return rethrow_lone_or_one_of_four(w, poca);
        if (category_open(w, FUL)) return rethrow_one_of_four(w, poca);
        return rethrow_one_of_four(w, poca);
    }

    if (w->round > 7) return take(w, POCA);
    if (!category_open(w, poca.four)) {
        if (poca.opposite_faces()) return d <= 20 ? take(w, POCA) : rethrow_one_of_four(w, poca);
        return d <= 50 ? take(w, POCA) : rethrow_lone_die(w, poca);
    }
    return d <= 10 ? take(w, POCA) : rethrow_lone_or_one_of_four(w, poca);
}

short demano2_com(DadexWork* w, short category) {
    computer_pause(w);
    computer_pause(w);

    init_sheet(w);
    init_dice(w);
    reset_turn(w);

    // Counted as served once more; the category keeps whatever points it holds.
    w->demano[own_cell(w, category)]++;

    active_throw(w);
    DispKai(w, 0);
    nono(w, category);

    // A fresh first throw, judged at once: the computer's turn starts again inside it.
    return throw0(w);
}
