#pragma once
// The engine's growable array. Elements live by value in one block; only the slots in use
// hold constructed elements, so spare room costs neither construction nor copying (an array
// of streams or contents would otherwise build and copy ten of them for one). Growth is
// linear (grow-by 10), and growing moves the elements into the new block instead of copying
// them. An index outside 0..count-1 shows
// "Attempted to access array member out-of-bounds" and yields a default element that lives
// outside the block, so a bad index never reads or writes outside the storage.
//
// An array of pointers owns only the pointers.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/host/MessageSink.h"

namespace bw {

inline constexpr const char* kArrayOutOfBoundsText = "Attempted to access array member out-of-bounds";

template <typename T>
class Array {
 public:
  Array() = default;

  explicit Array(int initialCapacity) { expand(initialCapacity); }

  Array(const Array& other) {
    data_ = copyOf(other);
    capacity_ = other.capacity_;
    growBy_ = other.growBy_;
    count_ = other.count_;
  }

  Array& operator=(const Array& other) {
    if (this == &other) return *this;
    T* fresh = copyOf(other);
    release();
    data_ = fresh;
    capacity_ = other.capacity_;
    growBy_ = other.growBy_;
    count_ = other.count_;
    return *this;
  }

  ~Array() { release(); }

  int getCount() const { return count_; }
  int getCapacity() const { return capacity_; }
  int getGrowBy() const { return growBy_; }
  bool isEmpty() const { return count_ == 0; }

  T& getAt(int i) {
    if (!inRange(i)) return outOfBounds();
    return data_[i];
  }
  const T& getAt(int i) const {
    if (!inRange(i)) return outOfBounds();
    return data_[i];
  }
  T& operator[](int i) { return getAt(i); }
  const T& operator[](int i) const { return getAt(i); }

  // Unchecked iteration over the elements in use.
  T* begin() { return data_; }
  T* end() { return data_ + count_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + count_; }

  void add(const T& x) {
    if (count_ == capacity_) {
      // x may live in this array: keep a copy before the block moves.
      T copy(x);
      expand(growBy_);
      new (data_ + count_) T(std::move(copy));
      ++count_;
      return;
    }
    new (data_ + count_) T(x);
    ++count_;
  }

  // Appends a snapshot of other's elements, so appending an array to itself doubles it once.
  void append(const Array& other) {
    if (&other == this) {
      Array snapshot(*this);
      append(snapshot);
      return;
    }
    for (int i = 0; i < other.getCount(); ++i) add(other.getAt(i));
  }

  void expand(int n) {
    if (n <= 0) return;
    const int newCapacity = capacity_ + n;
    T* block = allocateRaw(newCapacity);
    relocate(data_, count_, block);
    freeRaw(data_);
    data_ = block;
    capacity_ = newCapacity;
  }

  void removeAt(int i) {
    if (i < 0 || i >= count_) return;
    for (int k = i; k + 1 < count_; ++k) data_[k] = std::move(data_[k + 1]);
    --count_;
    data_[count_].~T();
  }

  void remove(const T& x) { removeAt(find(x)); }

  void clear() {
    while (count_ > 0) removeAt(count_ - 1);
  }

  void removeAll() {
    release();
  }

  int find(const T& x) const {
    for (int i = 0; i < count_; ++i)
      if (data_[i] == x) return i;
    return -1;
  }

  bool contains(const T& x) const { return find(x) != -1; }

  // Sorts ascending when `ascending` is non-zero, descending otherwise (doubles only).
  void sort(int ascending)
    requires std::is_floating_point_v<T>
  {
    if (count_ < 2) return;
    // NaN compares false both ways, which breaks the partition; it goes last either way.
    if (ascending)
      quicksort(0, count_ - 1, [](T a, T b) { return !std::isnan(a) && (std::isnan(b) || a < b); });
    else
      quicksort(0, count_ - 1, [](T a, T b) { return !std::isnan(a) && (std::isnan(b) || a > b); });
  }

 private:
  bool inRange(int i) const { return i >= 0 && i < count_; }

  static T& outOfBounds() {
    showMessage(kArrayOutOfBoundsText);
    static T outside{};
    outside = T{};
    return outside;
  }

  static T* allocateRaw(int n) {
    if (n <= 0) return nullptr;
    return static_cast<T*>(::operator new(sizeof(T) * static_cast<std::size_t>(n), std::align_val_t{alignof(T)}));
  }
  static void freeRaw(T* p) {
    if (p) ::operator delete(p, std::align_val_t{alignof(T)});
  }
  // A block of other's capacity holding copies of its elements.
  static T* copyOf(const Array& other) {
    T* block = allocateRaw(other.capacity_);
    int made = 0;
    try {
      for (; made < other.count_; ++made) new (block + made) T(other.data_[made]);
    } catch (...) {
      destroyRange(block, 0, made);
      freeRaw(block);
      throw;
    }
    return block;
  }
  // Moves n elements into raw storage and ends their old lifetimes.
  static void relocate(T* from, int n, T* to) {
    for (int i = 0; i < n; ++i) {
      new (to + i) T(std::move(from[i]));
      from[i].~T();
    }
  }
  static void destroyRange(T* block, int from, int to) {
    if constexpr (!std::is_trivially_destructible_v<T>)
      for (int i = from; i < to; ++i) block[i].~T();
  }

  void release() {
    destroyRange(data_, 0, count_);
    freeRaw(data_);
    data_ = nullptr;
    capacity_ = 0;
    count_ = 0;
  }

  template <typename Less>
  void quicksort(int lo, int hi, Less less) {
    while (lo < hi) {
      const T pivot = data_[lo + (hi - lo) / 2];
      int i = lo, j = hi;
      while (i <= j) {
        while (less(data_[i], pivot)) ++i;
        while (less(pivot, data_[j])) --j;
        if (i <= j) std::swap(data_[i++], data_[j--]);
      }
      // Recurse into the smaller side so the depth stays logarithmic.
      if (j - lo < hi - i) {
        quicksort(lo, j, less);
        lo = i;
      } else {
        quicksort(i, hi, less);
        hi = j;
      }
    }
  }

  T* data_ = nullptr;
  int capacity_ = 0;
  int growBy_ = 10;
  int count_ = 0;
};

}  // namespace bw
