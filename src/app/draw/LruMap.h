#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace App {

// A map that holds at most `capacity` entries and lets go of the one used
// longest ago when a new one comes in. Find counts as a use. OnEvict sees each
// value before it goes (to free what it owns).
template <class Key, class Value, class Hash = std::hash<Key>> class LruMap {
  public:
    explicit LruMap(size_t capacity, std::function<void(Value&)> onEvict = {})
        : mCapacity(capacity < 1 ? 1 : capacity), mOnEvict(std::move(onEvict)) {}
    ~LruMap() { Clear(); }
    LruMap(const LruMap&) = delete;
    LruMap& operator=(const LruMap&) = delete;

    // nullptr when absent. The pointer stays valid until the entry is evicted.
    Value* Find(const Key& key) {
        auto it = mEntries.find(key);
        if (it == mEntries.end()) return nullptr;
        mUse.splice(mUse.begin(), mUse, it->second.Use);
        return &it->second.V;
    }
    // Adds or replaces; may evict others (never the one just put).
    Value& Put(Key key, Value value) {
        auto it = mEntries.find(key);
        if (it != mEntries.end()) {
            if (mOnEvict) mOnEvict(it->second.V);
            it->second.V = std::move(value);
            mUse.splice(mUse.begin(), mUse, it->second.Use);
            return it->second.V;
        }
        while (mEntries.size() >= mCapacity && !mUse.empty())
            EvictOldest();
        mUse.push_front(key);
        auto pos = mEntries.emplace(std::move(key), Slot{std::move(value), mUse.begin()}).first;
        return pos->second.V;
    }
    void Clear() {
        while (!mUse.empty())
            EvictOldest();
    }
    // Lets the entry used longest ago go; false when empty.
    bool EvictOldest() {
        if (mUse.empty()) return false;
        auto it = mEntries.find(mUse.back());
        if (it != mEntries.end()) {
            if (mOnEvict) mOnEvict(it->second.V);
            mEntries.erase(it);
        }
        mUse.pop_back();
        return true;
    }
    size_t Size() const { return mEntries.size(); }
    size_t Capacity() const { return mCapacity; }

  private:
    struct Slot {
        Value V;
        typename std::list<Key>::iterator Use;
    };
    size_t mCapacity;
    std::function<void(Value&)> mOnEvict;
    std::unordered_map<Key, Slot, Hash> mEntries;
    std::list<Key> mUse; // front = most recent
};

} // namespace App
