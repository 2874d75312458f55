// The group composition dialog of one hex's stack.
#pragma once

void openStackDialog(int column, int row);
