// One action's writes as one group on the store: begun when made, committed by commit(),
// dropped if it goes out of scope uncommitted. A null store makes every call a no-op.
#pragma once
#include "platform/store/KeyValueStore.hpp"

namespace pl {

class StoreTransaction {
public:
    explicit StoreTransaction(KeyValueStore* store) : store_(store) {
        if (store_) store_->begin();
    }
    ~StoreTransaction() {
        if (store_) store_->rollback();
    }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // True when the group reached the disk whole.
    bool commit() {
        if (!store_) return false;
        KeyValueStore* s = store_;
        store_ = nullptr;
        return s->commit();
    }

private:
    KeyValueStore* store_;
};

} // namespace pl
