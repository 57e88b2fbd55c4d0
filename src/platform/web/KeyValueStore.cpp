// The save store in the browser: the same KeyValueStore kept in the page's local storage,
// one item per key, each write stored at once. An item that does not read back as a value
// (edited by hand, written by something else) reads as an absent key. Where the browser
// refuses storage (private mode, quota) the values live in memory, writes return false and
// the page says once that progress will not be kept. A group of writes is first stored as
// one journal item and then spread over its keys; a page closed in between finds the journal
// at the next open and finishes it, so a group is kept whole or not at all.
#include "platform/store/KeyValueStore.hpp"

#include <emscripten.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "platform/store/StoredValue.hpp"
#include "platform/system/Log.hpp"

namespace pl {
namespace {

constexpr const char* kPrefix = "pairline:";
constexpr const char* kJournal = "pairline~group"; // outside the prefix: never read as a key

// Every item under the prefix as "key=value&key=value", each part URI-encoded; null when
// storage cannot be read at all.
EM_JS(char*, webStoreLoad, (const char* prefix), {
    const p = UTF8ToString(prefix);
    try {
        const probe = p + "probe";
        localStorage.setItem(probe, "1");
        localStorage.removeItem(probe);
        const parts = [];
        for (let i = 0; i < localStorage.length; ++i) {
            const k = localStorage.key(i);
            if (k.startsWith(p))
                parts.push(encodeURIComponent(k.slice(p.length)) + "=" + encodeURIComponent(localStorage.getItem(k)));
        }
        const text = parts.join("&");
        const size = lengthBytesUTF8(text) + 1;
        const ptr = _malloc(size);
        stringToUTF8(text, ptr, size);
        return ptr;
    } catch (e) {
        return 0;
    }
});
EM_JS(int, webStoreSet, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(int, webStoreRemove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, webStoreRefused, (), { Module.page.storageRefused(); });
// Whether another tab of the page holds the save (the page asks the browser before the game starts).
EM_JS(int, webSaveHeldElsewhere, (), { return Module.page.saveHeldElsewhere && Module.page.saveHeldElsewhere() ? 1 : 0; });
// The journal item, or null when there is none.
EM_JS(char*, webStoreGetItem, (const char* key), {
    try {
        const v = localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        const size = lengthBytesUTF8(v) + 1;
        const ptr = _malloc(size);
        stringToUTF8(v, ptr, size);
        return ptr;
    } catch (e) {
        return 0;
    }
});

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string uriEncode(std::string_view s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string uriDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            out += char(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Items are a tag and the value's text: "i12", "r0.5", "tsome text".
bool decode(const std::string& item, StoredValue& v) {
    if (item.empty()) return false;
    const char* first = item.data() + 1;
    const char* last = item.data() + item.size();
    switch (item[0]) {
    case 'i': {
        auto r = std::from_chars(first, last, v.i);
        v.type = StoredValue::Type::Integer;
        return r.ec == std::errc() && r.ptr == last && first != last;
    }
    case 'r': {
        char* stop = nullptr;
        v.d = std::strtod(first, &stop);
        v.type = StoredValue::Type::Real;
        return first != last && stop == last && std::isfinite(v.d);
    }
    case 't':
        v.type = StoredValue::Type::Text;
        v.s.assign(first, last);
        return true;
    default: return false;
    }
}

std::string encode(const StoredValue& v) {
    switch (v.type) {
    case StoredValue::Type::Integer: return "i" + std::to_string(v.i);
    case StoredValue::Type::Real: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", v.d); // reads back exactly
        return std::string("r") + buf;
    }
    default: return "t" + v.s;
    }
}


// "key=item&key&..." (a key without "=" is deleted), each part URI-encoded.
using Changes = std::map<std::string, std::optional<std::string>>;

std::string encodeChanges(const Changes& changes) {
    std::string out;
    for (const auto& [key, item] : changes) {
        if (!out.empty()) out += '&';
        out += uriEncode(key);
        if (item) out += "=" + uriEncode(*item);
    }
    return out;
}

// Applies the changes to local storage; false when the browser refused one.
bool storeChanges(const Changes& changes) {
    for (const auto& [key, item] : changes) {
        const std::string name = kPrefix + key;
        if (!(item ? webStoreSet(name.c_str(), item->c_str()) : webStoreRemove(name.c_str()))) return false;
    }
    return true;
}

// Each "key=value" part of text, decoded (value nullopt when the part has no "=").
template <class F> void eachPart(std::string_view text, F&& f) {
    while (!text.empty()) {
        const size_t amp = text.find('&');
        const std::string_view part = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        const size_t eq = part.find('=');
        if (part.empty()) continue;
        if (eq == std::string_view::npos) f(uriDecode(part), std::optional<std::string>());
        else f(uriDecode(part.substr(0, eq)), std::optional<std::string>(uriDecode(part.substr(eq + 1))));
    }
}

} // namespace

struct KeyValueStore::Impl {
    std::map<std::string, StoredValue> values;
    bool durable = false;
    bool persistent = false; // false for ":memory:"
    std::string reason;
    // The open group: how deep, whether it is to be dropped, the values before it, its changes.
    int depth = 0;
    bool doomed = false;
    std::map<std::string, StoredValue> before;
    Changes changes;
    std::vector<std::function<void()>> afterEnd;

    bool refuse(const std::string& what) {
        if (durable) {
            webStoreRefused();
            reason = "the browser refuses to store data";
        }
        durable = false;
        Log::error(what + " is kept for this session only: " + reason);
        return false;
    }
    bool change(const std::string& key, std::optional<StoredValue> v) {
        std::optional<std::string> item;
        if (v) {
            item = encode(*v);
            values[key] = std::move(*v);
        } else {
            values.erase(key);
        }
        if (!persistent) return true;
        if (depth > 0) {
            changes[key] = item;
            return durable;
        }
        if (!durable) return refuse("\"" + key + "\"");
        if (!storeChanges({{key, item}})) return refuse("\"" + key + "\"");
        return true;
    }
    bool begin() {
        if (depth++ == 0) {
            doomed = false;
            before = values;
            changes.clear();
        }
        return !doomed;
    }
    bool end(bool keep) {
        if (depth == 0) return false;
        if (!keep) doomed = true;
        if (--depth > 0) return !doomed;
        bool kept = false;
        if (doomed) {
            values = before;
        } else if (!persistent || changes.empty()) {
            kept = true;
        } else if (durable) {
            // The journal first: once it is stored the group counts as kept.
            kept = webStoreSet(kJournal, encodeChanges(changes).c_str()) && storeChanges(changes) && webStoreRemove(kJournal);
            if (!kept) refuse("a group of values");
        }
        doomed = false;
        before.clear();
        changes.clear();
        std::vector<std::function<void()>> then;
        then.swap(afterEnd);
        for (auto& fn : then) fn();
        return kept && durable;
    }
};

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->impl_ = std::make_unique<Impl>();
    Impl& impl = *store->impl_;
    if (path == ":memory:") {
        impl.durable = true;
        return store;
    }
    impl.persistent = true;
    // A second tab plays on a copy of the save and keeps nothing, rather than write over the
    // progress of the tab that holds it; the holder finished any half-kept group at its start.
    const bool elsewhere = webSaveHeldElsewhere();
    if (char* journal = elsewhere ? nullptr : webStoreGetItem(kJournal)) {
        Changes unfinished;
        eachPart(journal, [&](std::string key, std::optional<std::string> item) { unfinished[key] = item; });
        std::free(journal);
        if (storeChanges(unfinished)) webStoreRemove(kJournal);
        Log::info("finished saving a group of values the page left half done");
    }
    char* all = webStoreLoad(kPrefix);
    if (!all) {
        webStoreRefused();
        impl.reason = "the browser refuses to store data";
        Log::error("the browser refuses local storage; progress will not be saved this session");
        return store;
    }
    impl.durable = !elsewhere;
    if (elsewhere) {
        impl.reason = "Pairline is open in another tab";
        Log::error("the save is open in another tab; progress made here will not be kept");
    }
    eachPart(all, [&](std::string key, std::optional<std::string> item) {
        StoredValue v;
        if (item && decode(*item, v)) impl.values[key] = std::move(v);
        else Log::error("saved \"" + key + "\" is unreadable; it reads as unset");
    });
    std::free(all);
    return store;
}

KeyValueStore::~KeyValueStore() = default;

int KeyValueStore::getInt(const std::string& key) const {
    auto it = impl_->values.find(key);
    return it == impl_->values.end() ? 0 : it->second.asInt();
}

float KeyValueStore::getFloat(const std::string& key) const {
    auto it = impl_->values.find(key);
    return it == impl_->values.end() ? 0.0f : it->second.asFloat();
}

std::string KeyValueStore::getString(const std::string& key) const {
    auto it = impl_->values.find(key);
    return it == impl_->values.end() ? std::string() : it->second.asString();
}

bool KeyValueStore::hasKey(const std::string& key) const { return impl_->values.count(key) > 0; }

bool KeyValueStore::setInt(const std::string& key, int value) {
    StoredValue v;
    v.type = StoredValue::Type::Integer;
    v.i = value;
    return impl_->change(key, std::move(v));
}

bool KeyValueStore::setFloat(const std::string& key, float value) {
    StoredValue v;
    if (std::isnan(value)) { // kept as text that reads back as NaN, as the desktop store does
        v.type = StoredValue::Type::Text;
        v.s = "nan";
    } else {
        v.type = StoredValue::Type::Real;
        v.d = double(value);
    }
    return impl_->change(key, std::move(v));
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    StoredValue v;
    v.type = StoredValue::Type::Text;
    v.s = value;
    return impl_->change(key, std::move(v));
}

bool KeyValueStore::deleteKey(const std::string& key) { return impl_->change(key, std::nullopt); }

bool KeyValueStore::begin() { return impl_->begin(); }
bool KeyValueStore::commit() { return impl_->end(true); }
void KeyValueStore::rollback() { impl_->end(false); }
bool KeyValueStore::inTransaction() const { return impl_->depth > 0; }

void KeyValueStore::afterCommit(std::function<void()> fn) {
    if (impl_->depth > 0) impl_->afterEnd.push_back(std::move(fn));
    else fn();
}

bool KeyValueStore::saving() const { return impl_->durable; }
const std::string& KeyValueStore::notSavedReason() const { return impl_->reason; }

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : impl_->values) out.push_back(k);
    return out;
}

} // namespace pl
