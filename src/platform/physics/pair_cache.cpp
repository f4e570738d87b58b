/*
 * Stores the overlapping pairs in one array sorted by proxy ids, and finds them by binary search.
 * Adding and removing shift the tail of the array to keep that order, so both take time linear in
 * its length, and a pointer to a pair holds only until the next such change. Removal first frees
 * the pair's collision algorithm, then closes the gap and tells the ghost callback if there is
 * one.
 */
#include "platform/physics/pair_cache.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include <utility>

namespace zd::phys {

namespace {

// A pair's order: its lower proxy id, then its higher one.
std::pair<int, int> ids(const btBroadphaseProxy* proxy0, const btBroadphaseProxy* proxy1) {
    const int a = proxy0->m_uniqueId, b = proxy1->m_uniqueId;
    return a < b ? std::pair(a, b) : std::pair(b, a);
}

// Relies on the btBroadphasePair constructor, which puts the proxy with the lower id first.
std::pair<int, int> ids(const btBroadphasePair& pair) {
    return {pair.m_pProxy0->m_uniqueId, pair.m_pProxy1->m_uniqueId};  // already in order
}

bool contains(const btBroadphasePair& pair, const btBroadphaseProxy* proxy) {
    return pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy;
}

}  // namespace

// A lower-bound search. Among (1,2), (1,5), (3,4), the key (2,9) first passes (1,5), then stops at
// (3,4) and gives index 2. A key above all others gives the array's size, so callers check with
// at() before reading.
int OrderedPairCache::position(const btBroadphaseProxy* proxy0,
                               const btBroadphaseProxy* proxy1) const {
    const std::pair<int, int> key = ids(proxy0, proxy1);
    int low = 0, high = pairs_.size();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (ids(pairs_[middle]) < key)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

bool OrderedPairCache::at(int index, const btBroadphaseProxy* proxy0,
                          const btBroadphaseProxy* proxy1) const {
    return index < pairs_.size() && ids(pairs_[index]) == ids(proxy0, proxy1);
}

btBroadphasePair* OrderedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0,
                                                       btBroadphaseProxy* proxy1) {
    if (!needsBroadphaseCollision(proxy0, proxy1)) return nullptr;
    const int index = position(proxy0, proxy1);
    if (at(index, proxy0, proxy1)) return &pairs_[index];
    // The new last slot is raw memory, so the loop fills it from the back, copying each pair one
    // place up before its slot is overwritten. The constructor then resets the freed slot, which
    // would otherwise still share its neighbour's algorithm pointer.
    pairs_.expandNonInitializing();
    for (int i = pairs_.size() - 1; i > index; --i) pairs_[i] = pairs_[i - 1];
    new (&pairs_[index]) btBroadphasePair(*proxy0, *proxy1);
    if (ghosts_) ghosts_->addOverlappingPair(proxy0, proxy1);
    return &pairs_[index];
}

void* OrderedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0,
                                              btBroadphaseProxy* proxy1,
                                              btDispatcher* dispatcher) {
    const int index = position(proxy0, proxy1);
    if (!at(index, proxy0, proxy1)) return nullptr;
    // The algorithm and user info must be dealt with before erase(), which overwrites this slot
    // with the next pair.
    cleanOverlappingPair(pairs_[index], dispatcher);
    void* user_info = pairs_[index].m_internalInfo1;
    erase(index);
    if (ghosts_) ghosts_->removeOverlappingPair(proxy0, proxy1, dispatcher);
    return user_info;
}

void OrderedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                             btDispatcher* dispatcher) {
    for (int i = 0; i < pairs_.size();) {
        // After a removal the next pair slides into this index, so only a kept pair moves it on.
        if (contains(pairs_[i], proxy))
            removeOverlappingPair(pairs_[i].m_pProxy0, pairs_[i].m_pProxy1, dispatcher);
        else
            ++i;
    }
}

btBroadphasePair* OrderedPairCache::getOverlappingPairArrayPtr() {
    return pairs_.size() ? &pairs_[0] : nullptr;
}

const btBroadphasePair* OrderedPairCache::getOverlappingPairArrayPtr() const {
    return pairs_.size() ? &pairs_[0] : nullptr;
}

btBroadphasePair* OrderedPairCache::findPair(btBroadphaseProxy* proxy0,
                                             btBroadphaseProxy* proxy1) {
    const int index = position(proxy0, proxy1);
    return at(index, proxy0, proxy1) ? &pairs_[index] : nullptr;
}

// The destructor is called by hand because the algorithm was built in memory the dispatcher hands
// out and takes back. Clearing the pointer keeps a second call from freeing it again. Without a
// dispatcher nothing is released.
void OrderedPairCache::cleanOverlappingPair(btBroadphasePair& pair, btDispatcher* dispatcher) {
    if (!pair.m_algorithm || !dispatcher) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher->freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

// The pairs themselves stay in the array, only without their algorithms.
void OrderedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (int i = 0; i < pairs_.size(); ++i)
        if (contains(pairs_[i], proxy)) cleanOverlappingPair(pairs_[i], dispatcher);
}

void OrderedPairCache::processAllOverlappingPairs(btOverlapCallback* callback,
                                                  btDispatcher* dispatcher) {
    for (int i = 0; i < pairs_.size();) {
        // This refers into the array and is read again after the callback, so the callback must
        // not add or remove pairs itself.
        btBroadphasePair& pair = pairs_[i];
        if (callback->processOverlap(pair))
            removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        else
            ++i;
    }
}

bool OrderedPairCache::needsBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                btBroadphaseProxy* proxy1) const {
    // An installed filter decides alone; otherwise each proxy's mask must accept the other's
    // group.
    if (filter_) return filter_->needBroadphaseCollision(proxy0, proxy1);
    return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) &&
           (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask);
}

// Moves the later pairs down one by one. Filling the gap with the last pair would be quicker but
// would break the order position() searches by.
void OrderedPairCache::erase(int index) {
    for (int i = index; i + 1 < pairs_.size(); ++i) pairs_[i] = pairs_[i + 1];
    pairs_.pop_back();
}

}  // namespace zd::phys
