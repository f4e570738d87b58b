#pragma once
// The broadphase's overlapping pairs, kept sorted by the ids of their two proxies. Bullet's own
// hashed cache keeps its pairs in the order they were found, and its tree broadphase rebalances
// itself by comparing node addresses, so that order followed the heap's layout; the
// narrowphase, the islands and the solver all take the pairs in this array's order, so a
// different working folder or allocator setting played a different race. Sorted, the array
// depends only on which bodies overlap.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace zd::phys {

class OrderedPairCache final : public btOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                               btDispatcher* dispatcher) override;

    btBroadphasePair* getOverlappingPairArrayPtr() override;
    const btBroadphasePair* getOverlappingPairArrayPtr() const override;
    btBroadphasePairArray& getOverlappingPairArray() override { return pairs_; }
    int getNumOverlappingPairs() const override { return pairs_.size(); }
    btBroadphasePair* findPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;

    void cleanOverlappingPair(btBroadphasePair& pair, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    // The callback may ask for the pair it is given to be removed by returning true.
    void processAllOverlappingPairs(btOverlapCallback* callback,
                                    btDispatcher* dispatcher) override;

    bool needsBroadphaseCollision(btBroadphaseProxy* proxy0,
                                  btBroadphaseProxy* proxy1) const override;
    btOverlapFilterCallback* getOverlapFilterCallback() override { return filter_; }
    void setOverlapFilterCallback(btOverlapFilterCallback* callback) override { filter_ = callback; }

    bool hasDeferredRemoval() override { return false; }
    void setInternalGhostPairCallback(btOverlappingPairCallback* callback) override {
        ghosts_ = callback;
    }
    void sortOverlappingPairs(btDispatcher*) override {}  // always sorted

private:
    // Where the pair of these two proxies is, or would go.
    int position(const btBroadphaseProxy* proxy0, const btBroadphaseProxy* proxy1) const;
    bool at(int index, const btBroadphaseProxy* proxy0, const btBroadphaseProxy* proxy1) const;
    void erase(int index);

    btBroadphasePairArray pairs_;
    btOverlapFilterCallback* filter_ = nullptr;
    btOverlappingPairCallback* ghosts_ = nullptr;
};

}  // namespace zd::phys
