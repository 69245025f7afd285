"""Where a player taps or clicks on the 128 x 128 board, in board pixels (0 at the top left),
read off the board's layout as drawn (docs/board.md): the middle of each target. The window
and page tests tap these; a front end turns them into its own pixels."""

SIZE = 128

# The Player's grid from (19, 47): cells 12 x 8, a pixel apart, read down the columns ones twos
# threes / Escalera Ful Poca / fours fives sixes; the two Grandes under it from (25, 74).
_GRID = {1: (0, 0), 2: (0, 1), 3: (0, 2), 7: (1, 0), 8: (1, 1), 9: (1, 2), 4: (2, 0),
         5: (2, 1), 6: (2, 2)}


def die_box(i):
    """Die i's picture (1 to 5) as (left, top, width, height): 20 x 20 at x 22 i - 12, y 102.
    A press acts on the die from its picture's top to the board's bottom (its mark and
    cursor rows); the two columns between dice mean nothing."""
    return 22 * i - 12, 102, 20, 20


def die(i):
    """The middle of die i's picture."""
    left, top, width, height = die_box(i)
    return left + width // 2, top + height // 2


def cell_box(k):
    """The Player's cell of category k (1 to 11) as (left, top, width, height), 12 x 8; the
    lines around it mean nothing."""
    if k in _GRID:
        column, row = _GRID[k]
        return 19 + 13 * column, 47 + 9 * row, 12, 8
    return 25 + 13 * (k - 10), 74, 12, 8


def cell(k):
    """The middle of the Player's cell of category k."""
    left, top, width, height = cell_box(k)
    return left + width // 2, top + height // 2


THROW = (50 + 15, 94 + 4)    # the word "Throw" on the status row, 30 x 8 at (50, 94)
TITLE = (64, 40)             # anywhere: the middle of the title while it shows
MESSAGE_LINE = (64, 33)      # not Throw: answers "Throw again?" no
COMPUTERS_SHEET = (90, 60)   # means nothing in play
BLACK_BAND = (64, 8)         # means nothing in play
