// Whole games, headless: a scripted human plays with the commands the keys give, the real
// computer answers, and the record stays sound after every step.
#include <cstdio>
#include <random>

#include "ComputerFixture.h"
#include "RecordInvariants.h"
#include "Screen.h"

namespace {

constexpr int GAMES = 500;

// How often the rarer roads of a game were taken over all the games.
struct Roads {
    int humanTurns = 0, computerTurns = 0;
    int humanDormidas = 0, computerDormidas = 0;
    int computerTakenDeMano = 0, computerThrewAgain = 0;
    int computerGrandes = 0, computerJokers = 0, computerCrossedOut = 0;
    int humanQuestions = 0, humanThrewAgain = 0;
    int computerLastTurnSkipped = 0, draws = 0;
};

// The computer's side of the sheet, to see what its turn did.
struct ComputerSheet {
    short filled[12], score[12], demano[12], grandes;
    static ComputerSheet of(const DadexWork& w) {
        ComputerSheet s{};
        for (int k = 1; k <= 11; k++) {
            s.filled[k] = w.filled[sheet_index(k, COMPUTER)];
            s.score[k] = w.score[sheet_index(k, COMPUTER)];
            s.demano[k] = w.demano[sheet_index(k, COMPUTER)];
        }
        s.grandes = w.grandes[2];
        return s;
    }
};

}  // namespace

class WholeGameTest : public ComputerTest {
  protected:
    // False once the record broke an invariant: the game is abandoned.
    bool sound(const char* step) {
        const auto violations = recordViolations(cw);
        if (violations.empty()) return true;
        ADD_FAILURE() << "game " << seed << ", round " << cw.round << ", after " << step << ":\n"
                      << describeViolations(violations);
        return false;
    }

    bool chance(int percent) {
        return std::uniform_int_distribution<int>(1, 100)(policy) <= percent;
    }

    // The human's turn is over once the game has ended or the next round has begun.
    bool turnOver(short round) const {
        return cw.mode == MODE_WAIT_FOR_START || cw.round != round || cw.side != PLAYER;
    }

    // The answer to "    Throw again?     ", as the keyboard gives it: Enter throws again,
    // any other key plays on without the hand.
    bool answerQuestion(bool mayThrowAgain) {
        if (cw.mode < 3 || cw.mode > 5) return false;
        roads.humanQuestions++;
        const short k = static_cast<short>(cw.mode + 4);
        DispMsg(&cw, MSG_PLAYER);
        const bool again = mayThrowAgain && chance(50);
        if (again) {
            active_throw(&cw);
            cw.demano_flag = 0;
            nono(&cw, k);
            if (cw.n_toggle == 0) ++cw.demano[sheet_index(k, cw.side)];
            roads.humanThrewAgain++;
        }
        cw.mode = MODE_PLAY;
        return again;
    }

    // The face most dice show, and so the one the human keeps.
    static short commonestFace() {
        short best = 1;
        for (short f = 2; f <= 6; f++)
            if (cw.count[f] > cw.count[best]) best = f;
        return best;
    }

    // Space on die i, with the cursor moved there first as J and L would.
    static void press(short die) {
        DispBar2(&cw, cw.cursor, 1);
        cw.cursor = die;
        DispBar2(&cw, cw.cursor, 0);
        push_dice(&cw, cw.cursor);
    }

    // The offered category worth most by a rough estimate; when crossing out, the first.
    static short bestOffered() {
        short best = 0, bestValue = -1;
        const bool firstThrow = cw.throw_no == 1;
        for (short k = 1; k <= 11; k++) {
            if (cw.avail[sheet_index(k, PLAYER)] != 1) continue;
            short value = 0;
            if (cw.n_avail == 0)
                value = static_cast<short>(12 - k);
            else if (k <= 6)
                value = static_cast<short>(k * (firstThrow ? cw.count[k] : cw.count_turn[k]));
            else if (k <= 9)
                value = static_cast<short>(10 * (k - 5) + (firstThrow ? 5 : 0));
            else
                value = 50;
            if (value > bestValue) {
                best = k;
                bestValue = value;
            }
        }
        return best >= 10 ? NEXT_GRANDE : best;
    }

    // One turn of the human; false when the game is over or the record broke.
    bool humanTurn() {
        const short round = cw.round;
        roads.humanTurns++;
        // The computer's turn runs inside the human's last action of the turn: the choice,
        // or in round 11 the second throw, whose judgement enters the last category.
        const ComputerSheet before = ComputerSheet::of(cw);
        auto ended = [&](short result) {
            noteComputerTurn(before, result);
            return cw.mode != MODE_WAIT_FOR_START;
        };

        // The first throw, thrown again as long as the human answers Enter.
        for (int attempt = 0;; attempt++) {
            const short result = throw0(&cw);
            if (!sound("the first throw")) return false;
            if (turnOver(round)) return ended(result);
            if (!answerQuestion(attempt < 5)) break;
            if (!sound("throwing again")) return false;
        }

        const bool handDeMano = cw.avail[sheet_index(ESCALERA, PLAYER)] == 1 ||
                                cw.avail[sheet_index(FUL, PLAYER)] == 1 ||
                                cw.avail[sheet_index(POCA, PLAYER)] == 1;
        // A first throw whose faces are all used offers nothing: dice must be thrown again.
        const bool keepFirstThrow =
            ((handDeMano && chance(70)) || chance(10)) && bestOffered() != 0;
        if (!keepFirstThrow) {
            const short keep = commonestFace();
            // Sometimes a die is marked and unmarked again: the first throw is judged anew.
            if (chance(20)) {
                press(static_cast<short>(std::uniform_int_distribution<int>(1, 5)(policy)));
                if (!sound("marking a die")) return false;
                press(cw.cursor);
                if (!sound("taking the mark back")) return false;
                answerQuestion(false);
            }
            for (short i = 1; i <= 5; i++) {
                if (cw.dice[i] == keep) continue;
                press(i);
                if (!sound("marking a die")) return false;
            }
            if (cw.n_changed > 0) {
                const short result = throw0(&cw);
                if (!sound("the second throw")) return false;
                if (turnOver(round)) return ended(result);  // round 11 enters by itself
                // Dice showing the opposite of the kept face are turned over, two at most.
                for (short i = 1; i <= 5 && cw.n_turned < 2; i++) {
                    if (cw.dice[i] != 7 - keep || !chance(70)) continue;
                    press(i);
                    if (!sound("turning a die over")) return false;
                }
            }
        }

        const short choice = bestOffered();
        if (choice == 0) {
            ADD_FAILURE() << "game " << seed << ": nothing to choose in round " << round;
            return false;
        }
        const short result = select_(&cw, choice);
        if (!turnOver(round)) {
            ADD_FAILURE() << "game " << seed << ": choice " << choice << " refused";
            return false;
        }
        if (!sound("the computer's turn")) return false;
        return ended(result);
    }

    void noteComputerTurn(const ComputerSheet& before, short result) {
        const ComputerSheet after = ComputerSheet::of(cw);
        bool played = false;
        for (short k = 1; k <= 11; k++) {
            if (before.filled[k] == 1 || after.filled[k] == 0) continue;
            played = true;
            if (after.score[k] == -2) roads.computerCrossedOut++;
            if (k >= 10 && after.score[k] == 50) roads.computerGrandes++;
        }
        for (short k = 7; k <= 9; k++) {
            int served = after.demano[k] - before.demano[k];
            if (before.filled[k] == 0 && after.filled[k] == 1 && served > 0 &&
                after.score[k] == 25 + 10 * (k - 7)) {
                roads.computerTakenDeMano++;
                served--;
            }
            roads.computerThrewAgain += served;
        }
        if (before.grandes >= 2 && after.grandes > before.grandes) roads.computerJokers++;
        if (played || result == 1 || computerDormida) roads.computerTurns++;
    }

    void playOneGame() {
        freshGame();
        scripted_rand::reset(static_cast<unsigned int>(seed));
        policy.seed(static_cast<unsigned int>(seed));
        computerDormida = false;
        bool humanDormida = false;
        events.onPause = [&](unsigned int ms) {
            // The Dormida holds the board for two seconds before the game ends.
            if (ms != 2000) return;
            (cw.side == COMPUTER ? computerDormida : humanDormida) = true;
        };

        int turns = 0;
        while (cw.mode == MODE_PLAY && turns < 11) {
            turns++;
            if (!humanTurn()) break;
        }
        events.onPause = nullptr;
        if (::testing::Test::HasFailure()) return;

        EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START)
            << "game " << seed << " not over after " << turns << " turns";
        EXPECT_LE(cw.round, 11);
        sound("the end of the game");
        roads.humanDormidas += humanDormida;
        roads.computerDormidas += computerDormida;
        if (!humanDormida && !computerDormida) {
            if (cw.total[1] == cw.total[2]) roads.draws++;
            for (short k = 1; k <= 11; k++)
                if (cw.filled[sheet_index(k, COMPUTER)] == 0) {
                    roads.computerLastTurnSkipped++;
                    break;
                }
        }
    }

    int seed = 0;
    bool computerDormida = false;
    std::mt19937 policy;
    Roads roads;
};

TEST_F(WholeGameTest, GamesEndWithinElevenRoundsAndKeepTheRecordSound) {
    for (seed = 1; seed <= GAMES && !HasFailure(); seed++) playOneGame();

    std::printf(
        "%d games: %d human turns, %d computer turns; Dormidas: human %d, computer %d; "
        "computer: %d taken de mano, %d thrown again, %d Grandes, %d jokers, %d crossed out; "
        "human: %d questions, %d thrown again; last computer turn skipped %d; draws %d\n",
        GAMES, roads.humanTurns, roads.computerTurns, roads.humanDormidas, roads.computerDormidas,
        roads.computerTakenDeMano, roads.computerThrewAgain, roads.computerGrandes,
        roads.computerJokers, roads.computerCrossedOut, roads.humanQuestions, roads.humanThrewAgain,
        roads.computerLastTurnSkipped, roads.draws);
}
