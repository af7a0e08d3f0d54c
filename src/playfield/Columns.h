#pragma once

#include <vector>

#include "grid/Rulebook.h"

namespace railslide {

// Hands out `count` columns of `rows` copies of `value`, taking them from `spare` where it
// can, so that every load or check after the largest one reuses the storage it already has.
template <typename T>
void ResetColumns(std::vector<std::vector<T>>& columns, std::vector<std::vector<T>>& spare, int count, int rows,
                  T value) {
    for (auto& column : columns) spare.push_back(std::move(column));
    columns.clear();
    for (int i = 0; i < count; ++i) {
        if (spare.empty()) {
            columns.emplace_back().reserve(Rulebook::MaxSide + 2);
        } else {
            columns.push_back(std::move(spare.back()));
            spare.pop_back();
        }
        columns.back().assign(static_cast<std::size_t>(rows), value);
    }
}

}  // namespace railslide
