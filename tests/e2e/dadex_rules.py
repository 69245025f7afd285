"""What a hand may score, worked out from the dice alone, the way a player reads the
rules: the window tests compare the board with it."""

ESCALERAS = [(1, 2, 3, 4, 5), (2, 3, 4, 5, 6), (1, 3, 4, 5, 6)]
# Hands that look one or two turns away from an Escalera but need three.
THREE_TURNS_FROM_ESCALERA = [(1, 1, 2, 4, 4), (1, 1, 2, 3, 3), (2, 4, 4, 6, 6), (2, 3, 3, 6, 6)]
ESCALERA, FUL, POCA, GRANDE, SECOND_GRANDE = 7, 8, 9, 10, 11
KEYS = {1: "1", 2: "2", 3: "3", 4: "4", 5: "5", 6: "6", 7: "e", 8: "f", 9: "p", 10: "g", 11: "g"}
NAMES = {1: "ones", 2: "twos", 3: "threes", 4: "fours", 5: "fives", 6: "sixes", 7: "Escalera",
         8: "Ful", 9: "Poca", 10: "Grande", 11: "second Grande"}


def counts(dice):
    c = [0] * 7
    for d in dice:
        c[d] += 1
    return c


def counts_with_turns(dice, turned=0):
    """Dice that can show each face once up to two dice are turned over (7 minus the face).
    Five alike count as four until a die of the turn has been turned over."""
    c = counts(dice)
    ct = [0] * 7
    for f in range(1, 7):
        ct[f] = c[f] + min(c[7 - f], 2)
        if turned == 0 and c[f] == 5:
            ct[f] = 4
    return ct


def first_throw(dice, open_categories, hands_taken_de_mano):
    """Category -> points on the first throw; the hands are worth their de mano value.
    A hand de mano already taken this game is not offered (the game asks instead)."""
    c = counts(dice)
    options = {f: f * c[f] for f in range(1, 7) if f in open_categories and c[f] >= 1}
    hand = None
    if tuple(sorted(dice)) in ESCALERAS:
        hand = (ESCALERA, 25)
    elif sorted(x for x in c[1:] if x) == [2, 3]:
        hand = (FUL, 35)
    elif 4 in c:
        hand = (POCA, 45)
    if hand and hand[0] in open_categories and hand[0] not in hands_taken_de_mano:
        options[hand[0]] = hand[1]
    return options


def repeated_hand_de_mano(dice, hands_taken_de_mano):
    c = counts(dice)
    for k, made in ((ESCALERA, tuple(sorted(dice)) in ESCALERAS),
                    (FUL, sorted(x for x in c[1:] if x) == [2, 3]), (POCA, 4 in c)):
        if made:
            return k if k in hands_taken_de_mano else None
    return None


def dormida(dice):
    return len(set(dice)) == 1


def second_throw(dice, open_categories, grandes, turned=0):
    """Category -> points after the second throw, and whether the points are those of a
    crossing out (nothing fits: every open category offered for 0)."""
    ct = counts_with_turns(dice, turned)
    options = {f: f * ct[f] for f in range(1, 7) if f in open_categories and ct[f] >= 1}
    if ESCALERA in open_categories and ct[3] == 2 and max(ct[1:]) <= 2 \
            and tuple(sorted(dice)) not in THREE_TURNS_FROM_ESCALERA:
        options[ESCALERA] = 20
    if FUL in open_categories and (5 in ct[1:] or not ({1, 4} & set(ct[1:]))):
        options[FUL] = 30
    if POCA in open_categories and max(ct[1:]) > 3:
        options[POCA] = 40
    grande = 5 in ct[1:]
    if grande and grandes < 2:
        first_open = next((k for k in (GRANDE, SECOND_GRANDE) if k in open_categories), None)
        if first_open:
            options[first_open] = 50
    elif grande:
        # The joker: every open category at its highest value.
        joker = {f: 5 * f for f in range(1, 7)}
        joker.update({ESCALERA: 25, FUL: 35, POCA: 45})
        options = {k: v for k, v in joker.items() if k in open_categories}
    if options:
        return options, False
    offered = [k for k in range(1, 10) if k in open_categories]
    offered += [k for k in (GRANDE, SECOND_GRANDE) if k in open_categories][:1]
    return {k: 0 for k in offered}, True
