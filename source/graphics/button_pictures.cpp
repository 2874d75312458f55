// Finding a button picture's cell.
#include "graphics/button_pictures.h"

// Turns a picture number into its sheet cell, so 1205 gives column 12, row 6, and finds a number's
// table entry by linear search.
bool buttonPictureCell(int number, int& column, int& row)
{
    if (number < 0 || number / 100 >= kButtonSheetColumns || number % 100 + 1 >= kButtonSheetRows)
        return false;
    column = number / 100;
    row = number % 100 + 1;
    return true;
}

const ButtonPicture* findButtonPicture(int number)
{
    for (const ButtonPicture& p : kButtonPictures)
        if (p.number == number)
            return &p;
    return nullptr;
}
