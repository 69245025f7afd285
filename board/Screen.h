#pragma once

#include "DadexWork.h"
#include "RecordNumbers.h"

// Colours of the board (RGB565).
constexpr unsigned int BLACK = 0x0000;
constexpr unsigned int BLUE = 0x001F;
constexpr unsigned int GREEN = 0x07E0;
constexpr unsigned int CYAN = 0x07FF;
constexpr unsigned int RED = 0xF800;
constexpr unsigned int YELLOW = 0xFFE0;
constexpr unsigned int WHITE = 0xFFFF;

// The message table: 14 texts of exactly 21 characters, each covering the last, by number.
enum Message : short {
    MSG_PLAYER,
    MSG_COMPUTER,
    MSG_CHANGE,
    MSG_TURN,
    MSG_YOU_CAN_CHOOSE_2_DICE,
    MSG_WHICH_DO_YOU_WANT,
    MSG_YOU_WIN,
    MSG_YOU_LOST,
    MSG_DRAW,
    MSG_ESCALERA_DE_MANO,
    MSG_FUL_DE_MANO,
    MSG_POCA_DE_MANO,
    MSG_DORMIDA,
    MSG_THROW_AGAIN,
    MESSAGE_COUNT
};
extern const char* const msg[MESSAGE_COUNT];
// What the message line shows now: the characters DispMsgp last drew there (a message of the
// table or another text, such as the computer's "3rd Grande!"); empty on a board drawn afresh.
// Drawing is not changed by it: it only reports.
const char* message_shown();
// The message line has been covered by the board drawn afresh (DispInit_dadex).
void forget_message_shown();

// The name of the side to move: "Player" or "Computer".
inline Message side_message(short side) {
    return side == PLAYER ? MSG_PLAYER : MSG_COMPUTER;
}
// The hand de mano of category k (Escalera, Ful or Poca): "  Escalera de-mano!  " and so on.
inline Message demano_message(short k) {
    return static_cast<Message>(MSG_ESCALERA_DE_MANO + (k - ESCALERA));
}
// The names: "Player" (side 1) and "Computer" (side 2).
extern const char* const who[2];
// Cell number of each category on a sheet (entry 0 unused).
extern const short pv[12];

// Draws text glyph by glyph in the facade's font, ink on paper, from (x, y).
void DispText(DadexWork* w, int x, int y, const char* text, unsigned int ink, unsigned int paper);
// The width DispText covers with the text, and the height of its line.
int text_width(const DadexWork* w, const char* text);
int text_height(const DadexWork* w);

// The display the board is drawn on; the board leaves a black band along its top.
constexpr int SCREEN_WIDTH = 128;
constexpr int SCREEN_HEIGHT = 128;
constexpr int TOP_BAND_HEIGHT = 16;

// Board geometry. Every row from the message line down follows sheet_y and the cell size.
// Left edge of side s's sheet frame: sheet_x + (s - 1) (sheet_gap + 3 cell_w + 4).
int sheet_left(const DadexWork* w, short s);
int message_y(const DadexWork* w);  // the message line: sheet_y - 16
int name_y(const DadexWork* w);     // the names above the sheets: sheet_y - 8
int totals_y(const DadexWork* w);   // the totals line: sheet_y + 4 cell_h + 8
int status_y(const DadexWork* w);   // round counter, "Throw" and "1st:": sheet_y + 4 cell_h + 16
int dice_y(const DadexWork* w);     // top of the dice: sheet_y + 4 cell_h + 24
int mark_y(const DadexWork* w);     // marks under the dice: sheet_y + 4 cell_h + 45
int cursor_y(const DadexWork* w);   // the cursor under the dice: sheet_y + 4 cell_h + 48
int die_x(short i);                 // left edge of die i (1 to 5): 22 i - 12
int throw_button_width(const DadexWork* w);  // "Throw" in the font: 30
// Top-left corner of the cell of category k (1 to 11) on side s's sheet.
void cell_origin(const DadexWork* w, short k, short s, int* x, int* y);

// Fixed columns of the status row and sizes of the dice pictures.
constexpr int COUNTER_X = 3;
constexpr int THROW_BUTTON_X = 50;
constexpr int THROW_LABEL_X = 80;
constexpr int DIE_SIZE = 20;
constexpr int BAR_HEIGHT = 2;

// Texts drawn by fixed routines.
extern const char THROW_BUTTON_TEXT[];    // "Throw"
extern const char* const throw_label[2];  // "1st:", "2nd:"

void DispInit_dadex(DadexWork* w);
void DispMsgp(DadexWork* w, const char* text);
void DispMsg(DadexWork* w, short k);
void DispKai(DadexWork* w, short k);
void DispCount(DadexWork* w, short n);
void Turn(DadexWork* w, short s);
void Turn_sub(DadexWork* w, short s, unsigned int ink, unsigned int paper);
void Disp_Total(DadexWork* w, short v, short s);
void DispDice(DadexWork* w, short i, short f);
void DispBar(DadexWork* w, short i, short k);
void DispBar2(DadexWork* w, short i, short k);
void SetScore(DadexWork* w, short k, short s, short v, short style);
void SetScore0(DadexWork* w, short k, short s, short v, short style, short r, short g, short b);

// Sheet offers of the side to move, kept in step with the cells.
void yesyes(DadexWork* w, short k);
void nono(DadexWork* w, short k);
void relief_sheet(DadexWork* w, short k, short style, short s);
void paint_sheet(DadexWork* w, short s, short r, short g, short b);

// Allow or forbid throwing, and draw "Throw" on yellow or white.
void active_throw(DadexWork* w);
void nonactive_throw(DadexWork* w);
