// The real proof of the board's words: a player that reads only the words, never the record
// nor the pixels, plays whole games to the end over many seeds. Every key it presses must be
// allowed (no refusal, always some answer), every entry it chooses must be scored as the words
// offered it, and its total and the result must follow from its entries. The record is looked at
// only by the test, to confirm that what the words said was entered is what the sheet holds.
//
// DADEX_WORDS_SESSIONS sets the number of seeds (three games each, default 100).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BoardWords.h"
#include "ScriptedRand.h"
#include "WordPlayer.h"
#include "WordsRig.h"

namespace {

constexpr int GAMES_PER_SESSION = 3;
constexpr int KEYS_PER_GAME = 2000;

int sessions() {
    const char* text = std::getenv("DADEX_WORDS_SESSIONS");
    return text && *text ? std::atoi(text) : 100;
}

short category_named(const std::string& words) {
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++)
        if (category_name(k) == words) return k;
    return 0;
}

// What the words said the player entered is what its sheet holds.
void expectSheetHolds(const WordPlayer::Entry& e, const std::string& where) {
    const short k = category_named(e.category);
    ASSERT_NE(k, 0) << where << ": no category " << e.category;
    EXPECT_EQ(cw.filled[sheet_index(k, PLAYER)], 1) << where << ": " << e.category;
    EXPECT_EQ(cw.score[sheet_index(k, PLAYER)], e.points > 0 ? e.points : CELL_CROSSED_OUT)
        << where << ": " << e.category;
}

TEST(WordsAlone, APlayerReadingOnlyTheWordsPlaysWholeGamesToTheEnd) {
    WordPlayer::Counts all;
    int games = 0, dormidas = 0, wins = 0, losses = 0, draws = 0;
    for (int seed = 1; seed <= sessions(); seed++) {
        WordsRig rig;
        scripted_rand::reset(static_cast<unsigned int>(seed));
        WordPlayer player(static_cast<unsigned int>(seed) * 7919u);
        rig.sayWholeBoard();  // where the cursor is
        player.hear(rig.heard());
        for (int game = 0; game < GAMES_PER_SESSION; game++) {
            const std::string where =
                "seed " + std::to_string(seed) + ", game " + std::to_string(game + 1);
            int keys = 0;
            do {
                const size_t entriesBefore = player.entries.size();
                rig.press(player.nextKey());
                player.hear(rig.heard());
                ASSERT_TRUE(player.faults.empty())
                    << where << ", key " << keys + 1 << ": " << player.faults.front();
                if (player.entries.size() > entriesBefore && !player.dormidaHeard)
                    expectSheetHolds(player.entries.back(), where);
            } while (!player.gameOver() && ++keys < KEYS_PER_GAME);
            ASSERT_TRUE(player.gameOver())
                << where << ": no end within " << KEYS_PER_GAME << " keys";
            ASSERT_FALSE(player.result.empty()) << where << ": the game ended without a result";
            games++;
            dormidas += player.dormidaHeard;
            wins += player.result.rfind("You win", 0) == 0;
            losses += player.result.rfind("You lost", 0) == 0;
            draws += player.result.rfind("Draw", 0) == 0;
            if (!player.dormidaHeard) {
                EXPECT_EQ(player.entries.size(), 11u) << where;
                EXPECT_EQ(player.total, cw.total[PLAYER]) << where;
            }
        }
        const WordPlayer::Counts& c = player.counts;
        all.questions += c.questions;
        all.answeredYes += c.answeredYes;
        all.turned += c.turned;
        all.crossedOut += c.crossedOut;
        all.secondThrows += c.secondThrows;
        all.automaticEntries += c.automaticEntries;
    }
    std::printf(
        "%d games from the words alone: %d won, %d lost, %d drawn, %d Dormidas; %d second "
        "throws, %d dice turned over, %d crossed out, %d questions (%d answered yes), %d "
        "last entries filled by themselves\n",
        games, wins, losses, draws, dormidas, all.secondThrows, all.turned, all.crossedOut,
        all.questions, all.answeredYes, all.automaticEntries);
    EXPECT_GT(all.turned, 0);
    EXPECT_GT(all.crossedOut, 0);
    EXPECT_GT(all.answeredYes, 0);
    EXPECT_GT(all.questions, all.answeredYes);
    EXPECT_GT(all.automaticEntries, 0);
}

}  // namespace
