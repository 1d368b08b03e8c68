#pragma once
// An ordered list of objects linked through the objects themselves: appending, inserting next
// to a member and taking any member out cost the same at ten objects and at ten thousand, and
// cost no allocation. The engine keeps the scene roots, the templates, each object's children
// and the name and tag indexes in such lists, so removing an object never scans a list.
//
// An object carries one pair of links per kind of list (`Hook` names which pair), so it can
// be in one list of each kind at a time. Iteration is in list order; taking out the object an
// iterator stands on ends that iteration, so copy the list first (to_vector) to change it
// while walking it.

#include <cstddef>
#include <iterator>
#include <vector>

namespace eng {

class Object;

struct ObjectLinks {
  Object* prev = nullptr;
  Object* next = nullptr;
};

template <class Hook>
class ObjectList {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Object*;
    using difference_type = std::ptrdiff_t;
    using pointer = Object* const*;
    using reference = Object* const&;

    iterator() = default;
    explicit iterator(Object* at) : at_(at) {}
    reference operator*() const { return at_; }
    iterator& operator++() {
      at_ = Hook::links(*at_).next;
      return *this;
    }
    iterator operator++(int) {
      iterator was = *this;
      ++*this;
      return was;
    }
    bool operator==(const iterator& other) const = default;

   private:
    Object* at_ = nullptr;
  };

  ObjectList() = default;
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  iterator begin() const { return iterator(head_); }
  iterator end() const { return iterator(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Object* front() const { return head_; }
  Object* back() const { return tail_; }
  std::vector<Object*> to_vector() const { return std::vector<Object*>(begin(), end()); }
  // The members either side of a member (null at the ends).
  static Object* next_of(Object* o) { return Hook::links(*o).next; }
  static Object* prev_of(Object* o) { return Hook::links(*o).prev; }

  void push_back(Object* o) { insert_after(tail_, o); }

  // Puts `o` right after `pos` (at the front when `pos` is null).
  void insert_after(Object* pos, Object* o) {
    ObjectLinks& l = Hook::links(*o);
    l.prev = pos;
    l.next = pos ? Hook::links(*pos).next : head_;
    (l.next ? Hook::links(*l.next).prev : tail_) = o;
    (pos ? Hook::links(*pos).next : head_) = o;
    ++size_;
  }

  // Takes out `o`, which must be a member of this list.
  void erase(Object* o) {
    ObjectLinks& l = Hook::links(*o);
    (l.prev ? Hook::links(*l.prev).next : head_) = l.next;
    (l.next ? Hook::links(*l.next).prev : tail_) = l.prev;
    l = ObjectLinks{};
    --size_;
  }

 private:
  Object* head_ = nullptr;
  Object* tail_ = nullptr;
  size_t size_ = 0;
};

}  // namespace eng
