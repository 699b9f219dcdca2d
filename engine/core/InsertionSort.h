#pragma once
// A stable sort that never allocates (std::stable_sort takes a buffer on every call), for the short lists
// a frame sorts: cameras, hooks.
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

template <typename T, typename Less>
void InsertionSort(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
        items[j] = std::move(item);
    }
}

}  // namespace Engine
