// The save store in the browser: the same KeyValueStore kept in the page's local storage,
// one item per key, each write stored at once. An item that does not read back as a value
// (edited by hand, written by something else) reads as an absent key. Where the browser
// refuses storage (private mode, quota) the values live in memory, writes return false and
// the page says once that progress will not be kept.
#include "platform/store/KeyValueStore.hpp"

#include <emscripten.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/store/StoredValue.hpp"
#include "platform/system/Log.hpp"

namespace pl {
namespace {

constexpr const char* kPrefix = "pairline:";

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

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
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

} // namespace

struct KeyValueStore::Impl {
    std::map<std::string, StoredValue> values;
    bool durable = false;
    bool persistent = false; // false for ":memory:"

    bool refuse(const std::string& key) {
        if (durable) webStoreRefused();
        durable = false;
        Log::error("\"" + key + "\" is kept for this session only: the browser refused to store it");
        return false;
    }
    bool put(const std::string& key, StoredValue v) {
        const std::string item = encode(v);
        values[key] = std::move(v);
        if (!persistent) return true;
        if (!durable) return refuse(key);
        if (!webStoreSet((kPrefix + key).c_str(), item.c_str())) return refuse(key);
        return true;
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
    char* all = webStoreLoad(kPrefix);
    if (!all) {
        webStoreRefused();
        Log::error("the browser refuses local storage; progress will not be saved this session");
        return store;
    }
    impl.durable = true;
    std::string_view rest(all);
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view part = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        const size_t eq = part.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string key = uriDecode(part.substr(0, eq));
        StoredValue v;
        if (decode(uriDecode(part.substr(eq + 1)), v)) impl.values[key] = std::move(v);
        else Log::error("saved \"" + key + "\" is unreadable; it reads as unset");
    }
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
    return impl_->put(key, std::move(v));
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
    return impl_->put(key, std::move(v));
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    StoredValue v;
    v.type = StoredValue::Type::Text;
    v.s = value;
    return impl_->put(key, std::move(v));
}

bool KeyValueStore::deleteKey(const std::string& key) {
    impl_->values.erase(key);
    if (!impl_->persistent) return true;
    if (!impl_->durable || !webStoreRemove((kPrefix + key).c_str())) return impl_->refuse(key);
    return true;
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : impl_->values) out.push_back(k);
    return out;
}

} // namespace pl
