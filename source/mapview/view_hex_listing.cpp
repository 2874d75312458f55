// The positions of a view pass that may draw over the ground.
#include "mapview/view_hex_listing.h"

#include <algorithm>

ViewHexListing::ViewHexListing(int firstColumn, int firstRow, int columns, int rows)
    : firstColumn_(firstColumn), firstRow_(firstRow), columns_(std::max(columns, 0)), rows_(std::max(rows, 0)),
      bits_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0)
{
}
