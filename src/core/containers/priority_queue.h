// A binary min-heap with a replaceable ordering.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Velkar {

// The children of position i are 2i + 1 and 2i + 2. Equal elements leave in no fixed order.
template <class T, class Compare = std::less<T>>
class PriorityQueue {
public:
    PriorityQueue() = default;
    explicit PriorityQueue(Compare comparer) : comparer(std::move(comparer)) {}

    std::size_t Count() const { return heap.size(); }

    // The reference holds until the next Enqueue or Dequeue, which may move the elements.
    const T& Peek() const {
        if (heap.empty()) throw std::out_of_range("PriorityQueue is empty");
        return heap.front();
    }

    // The new slot is a hole that climbs while the item orders before its parent, so the item
    // itself is written once. Adding 1 to [2, 5, 4] moves 5 to position 3 and 2 to position 1,
    // giving [1, 2, 4, 5].
    void Enqueue(T item) {
        std::size_t at = heap.size();
        heap.emplace_back();
        while (at > 0) {
            const std::size_t parent = (at - 1) / 2;
            if (!comparer(item, heap[parent])) break;
            heap[at] = std::move(heap[parent]);
            at = parent;
        }
        heap[at] = std::move(item);
    }

    T Dequeue() {
        if (heap.empty()) throw std::out_of_range("PriorityQueue is empty");
        T root = std::move(heap.front());
        T last = std::move(heap.back());
        heap.pop_back();
        // With a single element, front and back were the same object, so last holds a moved-from
        // value and must not be put back.
        if (heap.empty()) return root;
        std::size_t at = 0;
        while (true) {
            std::size_t child = 2 * at + 1;
            if (child >= heap.size()) break;
            // The child that orders first must rise, or it would end up below its sibling.
            if (child + 1 < heap.size() && comparer(heap[child + 1], heap[child])) ++child;
            if (!comparer(heap[child], last)) break;
            heap[at] = std::move(heap[child]);
            at = child;
        }
        heap[at] = std::move(last);
        return root;
    }

private:
    std::vector<T> heap;
    Compare comparer;
};

}  // namespace Velkar
