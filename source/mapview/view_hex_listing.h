// Which positions of a view pass may draw anything over the ground: each drawing module lists
// the hexes it may draw at, and the pass visits only those, in its usual order.
#pragma once

#include <cstdint>
#include <vector>

class ViewHexListing {
public:
    // The block of hexes the pass's positions lie in; marks outside it are ignored.
    ViewHexListing(int firstColumn, int firstRow, int columns, int rows);

    void mark(int column, int row)
    {
        const int c = column - firstColumn_, r = row - firstRow_;
        if (c >= 0 && r >= 0 && c < columns_ && r < rows_)
            bits_[static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(r)] = 1;
    }
    // A module that cannot say where it draws lists every position.
    void markAll() { all_ = true; }
    bool all() const { return all_; }
    bool has(int column, int row) const
    {
        if (all_)
            return true;
        const int c = column - firstColumn_, r = row - firstRow_;
        return c >= 0 && r >= 0 && c < columns_ && r < rows_ &&
               bits_[static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(r)] != 0;
    }

    int firstColumn() const { return firstColumn_; }
    int firstRow() const { return firstRow_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    int firstColumn_, firstRow_, columns_, rows_;
    bool all_ = false;
    std::vector<std::uint8_t> bits_;
};
