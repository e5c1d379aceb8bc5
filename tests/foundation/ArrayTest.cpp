/*
 * Exercises Array through its public calls: growth, copying, removal, bounds handling, searching,
 * appending and sorting. Two helper element types, Counted and Alive, keep static counters in
 * their special member functions, so a test can see how many copies a step made or how many
 * elements exist after it. Both counters are shared by the whole process, so a test sets its
 * counter to zero before relying on it. Tests about bad indexes hold a MessageCapture while they
 * run and read the reported messages from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "foundation/Array.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

// Counts copies, so growth can be shown to move instead of copy.
struct Counted {
  static inline int copies = 0;
  int value = 0;
  Counted() = default;
  explicit Counted(int v) : value(v) {}
  Counted(const Counted& o) : value(o.value) { ++copies; }
  // The move operations leave the counter alone, so it records copy construction and copy
  // assignment and nothing else.
  Counted(Counted&& o) noexcept : value(o.value) {}
  Counted& operator=(const Counted& o) {
    value = o.value;
    ++copies;
    return *this;
  }
  Counted& operator=(Counted&& o) noexcept {
    value = o.value;
    return *this;
  }
  bool operator==(const Counted& o) const { return value == o.value; }
};

TEST(ArrayTest, GrowsLinearlyByTen) {
  Array<long> a;
  EXPECT_EQ(a.getCapacity(), 0);
  const int expected[] = {10, 20, 30};
  // These are the adds that find the block full: the 1st meets capacity 0, the 11th meets 10 and
  // the 21st meets 20.
  const int at[] = {1, 11, 21};
  int next = 0;
  for (int i = 1; i <= 21; ++i) {
    a.add(i);
    if (next < 3 && i == at[next]) {
      EXPECT_EQ(a.getCapacity(), expected[next]) << "after add " << i;
      ++next;
    }
  }
  EXPECT_EQ(next, 3);
  EXPECT_EQ(a.getCount(), 21);
  EXPECT_EQ(a.getGrowBy(), 10);

  Array<long> b(5);
  EXPECT_EQ(b.getCapacity(), 5);
  EXPECT_EQ(b.getCount(), 0);
  for (int i = 0; i < 5; ++i) b.add(i);
  EXPECT_EQ(b.getCapacity(), 5);
  // The sixth add overflows the starting capacity of 5 and adds the grow-by of 10, giving 15;
  // doubling would have given 10.
  b.add(5);
  EXPECT_EQ(b.getCapacity(), 15);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b[i], i);
}

TEST(ArrayTest, CopyAndAssignment) {
  Array<std::string> a;
  a.add("x");
  a.add("y");
  a.add("z");
  Array<std::string> copy(a);
  EXPECT_EQ(copy.getCapacity(), 10);
  EXPECT_EQ(copy.getCount(), 3);
  EXPECT_EQ(copy.getGrowBy(), 10);
  EXPECT_EQ(copy[2], "z");

  copy[0] = "changed";
  EXPECT_EQ(a[0], "x");

  // Assigning through a second name for the same array makes this a self-assignment, which must
  // not clear the source before reading it.
  Array<std::string>& self = a;
  a = self;
  EXPECT_EQ(a.getCount(), 3);
  EXPECT_EQ(a.getCapacity(), 10);
  EXPECT_EQ(a[1], "y");

  Array<std::string> target;
  target.add("old");
  // Assignment replaces what the target held: "old" is gone and the count is 3, not 4.
  target = copy;
  EXPECT_EQ(target.getCount(), 3);
  EXPECT_EQ(target[0], "changed");
}

TEST(ArrayTest, GrowthRelocatesWithoutCopyingElements) {
  Array<Counted> a;
  for (int i = 0; i < 9; ++i) a.add(Counted(i));
  // Resetting here drops the copies made by the first nine adds, so the final count covers the
  // last two adds and the expansions.
  Counted::copies = 0;
  a.add(Counted(9));   // fills the block
  a.add(Counted(10));  // grows it
  for (int i = 0; i < 25; ++i) a.expand(1);
  // One copy per add (the element itself); none for the elements already there.
  EXPECT_EQ(Counted::copies, 2);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(a[i].value, i);
}

// Counts the elements alive, so spare room can be shown to hold none.
struct Alive {
  static inline int count = 0;
  std::string text;
  Alive() { ++count; }
  explicit Alive(std::string t) : text(std::move(t)) { ++count; }
  Alive(const Alive& o) : text(o.text) { ++count; }
  Alive(Alive&& o) noexcept : text(std::move(o.text)) { ++count; }
  Alive& operator=(const Alive&) = default;
  Alive& operator=(Alive&&) noexcept = default;
  // Every constructor adds one and the destructor takes one away, while assignment changes
  // neither, so count is the number of objects that exist.
  ~Alive() { --count; }
  bool operator==(const Alive& o) const { return text == o.text; }
};

TEST(ArrayTest, OnlyTheElementsInUseAreAlive) {
  Alive::count = 0;
  {
    Array<Alive> a;
    // Each temporary dies at the end of its statement, which leaves one live object per stored
    // element: 12 in a block with room for 20.
    for (int i = 0; i < 12; ++i) a.add(Alive(std::string(20, char('a' + i))));
    EXPECT_EQ(a.getCapacity(), 20);
    EXPECT_EQ(Alive::count, 12);
    Array<Alive> copy(a);
    EXPECT_EQ(Alive::count, 24);
    Array<Alive> assigned;
    assigned.add(Alive("old"));
    assigned = a;
    // Three arrays of 12 make 36, so the element "old" no longer counts as an extra one.
    EXPECT_EQ(Alive::count, 36);
    a.removeAt(0);
    // 'l' is the twelfth letter and so the last element; with 'a' already gone, 'b' to 'k' remain
    // and the total drops from 36 to 34.
    a.remove(Alive(std::string(20, 'l')));
    EXPECT_EQ(Alive::count, 34);
    ASSERT_EQ(a.getCount(), 10);
    EXPECT_EQ(a[0].text, std::string(20, 'b'));
    EXPECT_EQ(a[9].text, std::string(20, 'k'));
    a.expand(30);
    // The argument refers to an element of the same array. Index 4 is now 'f', because removing
    // 'a' moved the others down by one.
    a.add(a[4]);
    EXPECT_EQ(a[10].text, std::string(20, 'f'));
    EXPECT_EQ(Alive::count, 35);
    // Clearing destroys the 12 elements at once, 35 to 23, although the block of 20 stays
    // allocated.
    copy.clear();
    EXPECT_EQ(Alive::count, 23);
    EXPECT_EQ(copy.getCapacity(), 20);
    EXPECT_EQ(assigned[11].text, std::string(20, 'l'));
  }
  EXPECT_EQ(Alive::count, 0);
}

TEST(ArrayTest, RemoveAtOutsideRangeChangesNothingAndShowsNothing) {
  test::MessageCapture capture;
  Array<long> a;
  a.add(1);
  a.add(2);
  a.removeAt(-1);
  // The count is the first index past the end, so this tests the upper limit exactly.
  a.removeAt(a.getCount());
  a.remove(99);
  EXPECT_EQ(a.getCount(), 2);
  EXPECT_TRUE(capture.messages().empty());

  a.removeAt(0);
  ASSERT_EQ(a.getCount(), 1);
  EXPECT_EQ(a[0], 2);
}

TEST(ArrayTest, OutOfBoundsReadShowsTheMessageOnceAndStaysInsideTheStorage) {
  test::MessageCapture capture;
  Array<std::string> a;
  a.add("one");
  std::string& outside = a.getAt(a.getCount());
  EXPECT_EQ(capture.messages(), std::vector<std::string>{"Attempted to access array member out-of-bounds"});
  EXPECT_EQ(outside, "");
  outside = "scribble";  // must not land in the array
  EXPECT_EQ(a.getCount(), 1);
  EXPECT_EQ(a[0], "one");
  EXPECT_EQ(a.getAt(-1), "");  // and the next bad read sees a default element again
  EXPECT_EQ(capture.messages().size(), 2u);

  const Array<long> empty;
  EXPECT_EQ(empty[0], 0);
}

TEST(ArrayTest, ClearKeepsCapacityRemoveAllFreesIt) {
  Array<long> a;
  for (int i = 0; i < 12; ++i) a.add(i);
  a.clear();
  EXPECT_EQ(a.getCount(), 0);
  EXPECT_EQ(a.getCapacity(), 20);
  a.add(1);
  a.removeAll();
  EXPECT_EQ(a.getCount(), 0);
  EXPECT_EQ(a.getCapacity(), 0);
  a.add(7);
  EXPECT_EQ(a.getCapacity(), 10);
}

TEST(ArrayTest, FindContainsAndRemoveByValue) {
  Array<std::string> a;
  EXPECT_EQ(a.find("x"), -1);
  EXPECT_FALSE(a.contains("x"));
  a.add("Water");
  a.add("water");
  EXPECT_EQ(a.find("water"), 1);  // case-sensitive
  EXPECT_TRUE(a.contains("Water"));
  a.remove("Water");
  ASSERT_EQ(a.getCount(), 1);
  EXPECT_EQ(a[0], "water");
}

TEST(ArrayTest, PointerArraysDoNotOwnTheirPointees) {
  // The shared pointers own the integers. If the array deleted what it points to, the final reads
  // would touch freed memory and the integers would be freed twice.
  auto first = std::make_shared<int>(1);
  auto second = std::make_shared<int>(2);
  {
    Array<int*> a;
    a.add(first.get());
    a.add(second.get());
    a.remove(first.get());
    a.clear();
    a.add(second.get());
    a.removeAll();
  }
  EXPECT_EQ(*first, 1);
  EXPECT_EQ(*second, 2);
}

TEST(ArrayTest, AppendOfItselfAppendsOneSnapshot) {
  Array<long> a;
  for (int i = 0; i < 7; ++i) a.add(i);
  // The source grows while it is being read, so its length must be fixed at 7 beforehand. Going
  // from 7 to 14 also passes the capacity of 10, so the block is replaced during the append.
  a.append(a);
  ASSERT_EQ(a.getCount(), 14);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(a[i], i % 7);

  Array<long> b;
  b.add(100);
  b.append(a);
  EXPECT_EQ(b.getCount(), 15);
  EXPECT_EQ(b[14], 6);
}

TEST(ArrayTest, AddOfOwnElementSurvivesGrowth) {
  Array<std::string> a;
  for (int i = 0; i < 10; ++i) a.add(std::string(40, char('a' + i)));
  // The array is full at 10, so this add must grow it while the argument still refers into the old
  // block. Forty characters exceed the in-place buffer of common string implementations, so a
  // stale reference would matter.
  a.add(a[3]);
  EXPECT_EQ(a[10], std::string(40, 'd'));
}

TEST(ArrayTest, SortsDoublesBothWays) {
  const double values[] = {3.5, -1.0, 7.25, 0.0, 3.5, 2.0, -8.0, 11.0, 1e35, 4.0, 5.0, 6.0};
  Array<double> a;
  for (double v : values) a.add(v);
  a.sort(1);
  for (int i = 1; i < a.getCount(); ++i) EXPECT_LE(a[i - 1], a[i]);
  EXPECT_EQ(a[0], -8.0);
  a.sort(0);
  for (int i = 1; i < a.getCount(); ++i) EXPECT_GE(a[i - 1], a[i]);
  EXPECT_EQ(a[0], 1e35);
  EXPECT_EQ(a.getCount(), 12);

  // NaN goes last both ways, and the other values keep their order.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int ascending : {1, 0}) {
    SCOPED_TRACE(ascending);
    Array<double> withNaN;
    for (double v : {5.0, nan, 1.0, 4.0, nan, 3.0, 2.0, nan, 0.0, 6.0, 9.0, 8.0, 7.0}) withNaN.add(v);
    withNaN.sort(ascending);
    ASSERT_EQ(withNaN.getCount(), 13);
    // Descending order puts 9 at index 0 and 0 at index 9, hence 9 - i.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(withNaN[i], ascending ? i : 9 - i) << i;
    for (int i = 10; i < 13; ++i) EXPECT_TRUE(std::isnan(withNaN[i])) << i;
  }

  Array<double> large;
  // 7919 shares no factor with 5000, so the products modulo 5000 give each value from 0 to 4999
  // once, in scattered order. The largest product, 4999 * 7919 = 39587081, fits an int.
  for (int i = 0; i < 5000; ++i) large.add(static_cast<double>((i * 7919) % 5000));
  large.sort(1);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(large[i], static_cast<double>(i));
}

}  // namespace
}  // namespace bw
