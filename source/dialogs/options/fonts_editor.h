// The font list editor and the editor of one configured font.
#pragma once
