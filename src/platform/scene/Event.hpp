// An argument-less multicast event that handlers join and leave by id.
// Leaving (or joining) during a raise is safe: the raise walks a snapshot.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace pl {

class Event {
public:
    using Handler = std::function<void()>;
    using Id = uint64_t;

    Id join(Handler h) {
        Id id = ++lastId_;
        handlers_.push_back({id, std::move(h)});
        return id;
    }
    void leave(Id id) {
        for (auto& e : handlers_)
            if (e.id == id) e.id = 0; // tombstone; removed after the raise
        if (depth_ == 0) compact();
    }
    void raise() {
        ++depth_;
        size_t n = handlers_.size();
        for (size_t i = 0; i < n && i < handlers_.size(); ++i) {
            if (handlers_[i].id == 0) continue;
            Handler h = handlers_[i].fn; // copy: the handler may leave itself
            h();
        }
        if (--depth_ == 0) compact();
    }
    size_t count() const {
        size_t c = 0;
        for (auto& e : handlers_) c += e.id != 0;
        return c;
    }
    void clear() {
        for (auto& e : handlers_) e.id = 0;
        if (depth_ == 0) compact();
    }

private:
    struct Entry {
        Id id;
        Handler fn;
    };
    void compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
    int depth_ = 0;
};

} // namespace pl
