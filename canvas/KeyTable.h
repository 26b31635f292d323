#pragma once

#include <iterator>

// The row of a table whose key field equals key; null when no row has it.
template <typename Rows>
auto findByKey(const Rows& rows, int key) -> decltype(&*std::begin(rows))
{
    for (const auto& row : rows)
        if (row.key == key)
            return &row;
    return nullptr;
}
