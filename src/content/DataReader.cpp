// The strict reader of the content files: whole-file reads with a size limit, repeated keys
// caught by following the parser, and field reads that report every broken rule.
#include "content/DataReader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "content/LevelValidator.hpp"
#include "content/PlainJsonParser.hpp"

namespace content {
namespace {

using nlohmann::json;

// Far above any real file; keeps a stray huge file from stalling start-up.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
// Takes the field's place in an error about the file as a whole, and also when the top-level value
// is not an object and so has no path of its own.
constexpr const char* kWholeFile = "(file)";

// An empty path adds no dot, so a top-level key stands alone: "" with "shop" gives "shop", and
// "shop" with "countXHint" gives "shop.countXHint".
std::string join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// The index counts from zero, so the third rank is "ranks[2]" and its name, after join,
// "ranks[2].name".
std::string at(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Carries the file and level so that the reading and parsing helpers pass just the field and the
// rule. It points at the caller's list, which has to outlive it.
struct Reporter {
    ContentErrors* errors;
    std::string file;
    int level;
    void operator()(std::string field, std::string rule) const {
        errors->push_back({file, level, std::move(field), std::move(rule)});
    }
};

// One open and the reads: start-up reads every level file, and in the browser each call that
// names a path (fstat there too) walks the page's file system. Only when the open fails does
// a stat tell a missing file from one that cannot be opened. O_NONBLOCK keeps a FIFO named
// like a level from blocking; a FIFO or device gives a read error, nothing or no end, and only
// then does fstat look, to refuse it as not a regular file.
std::optional<std::string> readSmallFile(const std::string& p, const Reporter& report, bool* missing) {
    struct stat st;
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (::stat(p.c_str(), &st) != 0) {
            if (missing) *missing = true;
            else report(kWholeFile, "file does not exist");
        } else if (!S_ISREG(st.st_mode)) {
            report(kWholeFile, "is not a regular file");
        } else {
            report(kWholeFile, "cannot be opened for reading");
        }
        return std::nullopt;
    }
    // Reused between files; read up to one past the limit, which tells a file over it.
    thread_local std::vector<char> buffer(16 * 1024);
    size_t got = 0;
    bool failed = false;
    for (;;) {
        // The buffer doubles from 16 KiB up to 1 MiB (1048576 bytes), then the min allows one byte
        // more, 1048577. A file of exactly 1 MiB ends with a read of 0 and is accepted; one more
        // byte fills the buffer and leaves the loop through the break.
        if (got == buffer.size()) {
            if (got > kMaxFileBytes) break;
            buffer.resize(std::min<size_t>(buffer.size() * 2, kMaxFileBytes + 1));
        }
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        // A signal that interrupts the read is no failure: the same read is tried again, with got
        // unchanged.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // An empty read counts as odd because a FIFO without a writer looks the same. An empty regular
    // file passes the check and goes on to the parser as empty text.
    const bool odd = failed || got == 0 || got > kMaxFileBytes;
    // Has to run before the close, as fstat needs the open descriptor. An ordinary read skips the
    // call altogether.
    const bool regular = !odd || (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode));
    ::close(fd);
    // Tested before the read failure: a folder opens but cannot be read, and is thus reported as
    // not a regular file rather than as unreadable.
    if (!regular) {
        report(kWholeFile, "is not a regular file");
        return std::nullopt;
    }
    if (failed) {
        report(kWholeFile, "cannot be read");
        return std::nullopt;
    }
    if (got > kMaxFileBytes) {
        report(kWholeFile, "is larger than the " + std::to_string(kMaxFileBytes >> 20) +
                               " MiB a content file may hold");
        return std::nullopt;
    }
    // Copied out, since the next call on this thread overwrites the buffer. The length is got,
    // because the buffer may still hold bytes of an earlier, longer file.
    return std::string(buffer.data(), got);
}

// Builds the document from the parser's events and names the path of every key that an
// object repeats, which the library would otherwise overwrite silently. Built here rather
// than through the parser's per-event callback, which copies every key and value it reports.
class StrictDocument {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // The parser calls these event methods in document order. Returning true tells it to go on;
    // errors leave by exception instead.
    bool null() { return scalar(nullptr); }
    bool boolean(bool v) { return scalar(v); }
    bool number_integer(number_integer_t v) { return scalar(v); }
    bool number_unsigned(number_unsigned_t v) { return scalar(v); }
    bool number_float(number_float_t v, const string_t&) { return scalar(v); }
    bool string(string_t& v) { return scalar(std::move(v)); }
    bool binary(binary_t& v) { return scalar(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    // try_emplace leaves an existing entry in place, and slot_ then points at it, so the value
    // that follows replaces the old one. With {"a":1,"a":2} the second key is recorded in found_
    // and "a" ends as 2. top.key is set before path() runs, because path() reads it.
    bool key(string_t& k) {
        Frame& top = frames_.back();
        auto [it, fresh] = top.value->get_ref<json::object_t&>().try_emplace(std::move(k));
        top.key = &it->first;
        slot_ = &it->second;
        if (!fresh) found_.push_back(path()); // the last value wins, as the library keeps it
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        // Throwing, rather than returning false, carries the library's message to the catch in
        // parseDocument.
        throw ex;
    }

    json& document() { return root_; }
    const std::vector<std::string>& found() const { return found_; }

private:
    // One container still being read, outermost first in frames_. The pointers stay valid because
    // a parent array does not grow while one of its elements is open, and an object's entries do
    // not move when others are added.
    struct Frame {
        json* value;
        const std::string* key; // of an object: the key being read
        size_t index;           // of an array: the element being read
    };
    // Where the next value goes: the document, the end of the array being read, or the slot
    // of the key just read.
    json* place() {
        if (frames_.empty()) return &root_;
        json* top = frames_.back().value;
        // The grammar puts a key before each value of an object, so slot_ has just been set by
        // key().
        if (!top->is_array()) return slot_;
        auto& list = top->get_ref<json::array_t&>();
        // Growing the list may move its elements. No frame points at them here, since the array
        // itself is the innermost open container.
        list.emplace_back();
        return &list.back();
    }
    template <class V>
    bool scalar(V&& v) {
        *place() = json(std::forward<V>(v));
        // Counted after the value is stored, so while an element is being read the index is still
        // its own.
        nextElement();
        return true;
    }
    bool open(json&& empty) {
        // The place is found before the new frame is pushed; afterwards place() would look inside
        // the new container instead of its parent.
        json* at = place();
        *at = std::move(empty);
        frames_.push_back({at, nullptr, 0});
        return true;
    }
    bool close() {
        // The finished container goes first, so that nextElement advances its parent. In [[1],[2]]
        // the end of the first inner list moves the outer index from 0 to 1.
        frames_.pop_back();
        nextElement();
        return true;
    }
    void nextElement() {
        if (!frames_.empty() && frames_.back().value->is_array()) ++frames_.back().index;
    }
    // Walks from the outermost container inwards. For a second "name" in the second rank, the
    // frames add "ranks", then "[1]", then ".name", giving "ranks[1].name".
    std::string path() const {
        std::string p;
        for (const Frame& f : frames_) p = f.value->is_object() ? join(p, *f.key) : at(p, f.index);
        return p;
    }
    json root_;
    // Good from a key until its value is placed; after a nested object closes it still points into
    // that object until the next key sets it.
    json* slot_ = nullptr;
    std::vector<Frame> frames_;
    std::vector<std::string> found_;
};

// The library's message with its tag dropped and anything unprintable masked, since a
// garbage file's bytes end up in it.
std::string describeParseError(const json::exception& e) {
    std::string what = e.what();
    // Cuts through the first "] ", so "[json.exception.parse_error.101] parse error" becomes
    // "parse error". A message without that opening stays whole.
    if (auto close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
        what.erase(0, close + 2);
    for (char& c : what)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
    constexpr size_t kMaxShown = 200;
    // The masking has already made each byte plain ASCII, so the cut cannot split a character. The
    // longest result is 203 bytes with the dots.
    if (what.size() > kMaxShown) what = what.substr(0, kMaxShown) + "...";
    return what;
}

std::optional<json> parseDocument(const std::string& text, const Reporter& report) {
    // A result here ends the work without an error. Otherwise the text is parsed again from its
    // start, and that second parse does the reporting.
    if (auto quick = parsePlainJson(text)) return quick;
    StrictDocument doc;
    try {
        json::sax_parse(text, &doc, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/false);
        // Reached after a complete parse; when the text turns out to be broken, the syntax error
        // is reported and the repeated keys found before it are not.
        for (const std::string& field : doc.found()) report(field, "field appears twice in the same object");
        return std::move(doc.document());
    } catch (const json::exception& e) {
        report(kWholeFile, "not valid JSON: " + describeParseError(e));
    } catch (const std::exception& e) {
        // The library's exceptions also derive from std::exception, so their handler has to come
        // first. This one takes the rest, such as running out of memory.
        report(kWholeFile, std::string("cannot be parsed: ") + e.what());
    }
    return std::nullopt;
}

// The stream keeps six significant digits: 0.01 stays "0.01", 1000000 becomes "1e+06", and
// 60.0000001 reads as "60".
std::string shown(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// An exact count gives one number, so 2 and 2 make "2", while 1 and 20 make "1 to 20".
std::string countRule(size_t minCount, size_t maxCount) {
    return minCount == maxCount ? std::to_string(minCount)
                                : std::to_string(minCount) + " to " + std::to_string(maxCount);
}

const json& emptyObject() {
    static const json kEmpty = json::object();
    return kEmpty;
}

} // namespace

std::optional<int> wholeNumber(const json& v) {
    // Tested first because is_number_integer is true for unsigned values too. Read as signed,
    // 18446744073709551615 would come out as -1 and pass. A float such as 3.0 matches neither
    // branch and gives nothing.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT32_MAX)) return static_cast<int>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<json> readDataDocument(const std::string& path, ContentErrors& errors, int level, bool* missing) {
    const Reporter report{&errors, path, level};
    const auto text = readSmallFile(path, report, missing);
    if (!text) return std::nullopt;
    return parseDocument(*text, report);
}

DataReader::DataReader(const json& object, std::string file, ContentErrors& errors, std::string path, int level)
    : DataReader(object, std::move(file), errors, std::move(path), level, false) {
    // Looks at the argument, not at object_, which the other constructor has already swapped for
    // the empty object. The reader is silenced after the report, so its missing fields add
    // nothing.
    if (!object.is_object()) {
        error(path_.empty() ? kWholeFile : path_, "must be a JSON object");
        silent_ = true;
    }
}

// Reports nothing about the object itself: object() and item() have judged it by then. The
// document behind the reference and the error list must both outlive the reader.
DataReader::DataReader(const json& object, std::string file, ContentErrors& errors, std::string path, int level,
                       bool silent)
    : object_(object.is_object() ? object : emptyObject()), file_(std::move(file)), errors_(errors),
      path_(std::move(path)), level_(level), silent_(silent) {}

// Unknown keys are added only here, so the list of errors is complete once the readers have gone
// out of scope.
DataReader::~DataReader() {
    if (silent_) return;
    for (const auto& [key, value] : object_.items())
        if (key != "note" && std::find(asked_.begin(), asked_.end(), key) == asked_.end())
            error(fieldPath(key), "unknown field");
}

// Does not look at silent_. The field reads keep quiet in a silent reader because its object is
// empty: find returns null before a value is judged.
void DataReader::error(const std::string& field, const std::string& rule) const {
    errors_.push_back({file_, level_, field, rule});
}

std::string DataReader::fieldPath(const std::string& key) const { return join(path_, key); }

// Does not count as asking: a key that is tested here but never read is still reported as unknown.
bool DataReader::has(const char* key) const { return object_.contains(key); }

const json* DataReader::find(const char* key, bool required) {
    // Noted even when the key is absent or its value later proves wrong, so one fault is not
    // reported a second time as an unknown field.
    asked_.push_back(key);
    auto it = object_.find(key);
    if (it == object_.end()) {
        if (required && !silent_) error(fieldPath(key), "required field is missing");
        return nullptr;
    }
    return &*it;
}

double DataReader::number(const char* key, double min, double max) {
    const json* v = find(key, true);
    if (!v) return min;
    if (!v->is_number()) {
        error(fieldPath(key), "must be a number");
        return min;
    }
    const double d = v->get<double>();
    // Both ends of the range are allowed. NaN would slip past the two comparisons, which are false
    // for it, hence the separate isfinite test.
    if (!std::isfinite(d) || d < min || d > max) {
        error(fieldPath(key), "is " + shown(d) + "; it must be between " + shown(min) + " and " + shown(max));
        return min;
    }
    return d;
}

int DataReader::integer(const char* key, int min, int max) {
    const json* v = find(key, true);
    if (!v) return min;
    const auto n = wholeNumber(*v);
    if (!n) {
        // Tells the two refusals of wholeNumber apart: 3000000000 is whole but too big for an int,
        // while 2.0 or "2" is not a whole number at all.
        error(fieldPath(key), v->is_number() && !v->is_number_float() ? "number is out of range" : "must be a whole number");
        return min;
    }
    if (*n < min || *n > max) {
        error(fieldPath(key), "is " + std::to_string(*n) + "; it must be " + std::to_string(min) + " to " +
                                  std::to_string(max));
        return min;
    }
    return *n;
}

// A wrong count is reported, yet the entries are still checked and returned. Callers must
// therefore test the size before they index the result.
std::vector<double> DataReader::numbers(const char* key, size_t minCount, size_t maxCount, double min, double max) {
    std::vector<double> out;
    const json* v = find(key, true);
    if (!v) return out;
    if (!v->is_array()) {
        error(fieldPath(key), "must be a list of numbers");
        return out;
    }
    if (v->size() < minCount || v->size() > maxCount)
        error(fieldPath(key), "holds " + std::to_string(v->size()) + " numbers; it must hold " +
                                  countRule(minCount, maxCount));
    for (size_t i = 0; i < v->size(); ++i) {
        const json& e = (*v)[i];
        // NAN marks an entry that is no number, so the push below puts min in its place and later
        // entries keep their positions.
        const double d = e.is_number() ? e.get<double>() : NAN;
        if (!e.is_number()) error(at(fieldPath(key), i), "must be a number");
        else if (!std::isfinite(d) || d < min || d > max)
            error(at(fieldPath(key), i), "is " + shown(d) + "; it must be between " + shown(min) + " and " + shown(max));
        // A finite number outside the range is reported but kept as it is, unlike in number(),
        // which falls back to min.
        out.push_back(std::isfinite(d) ? d : min);
    }
    return out;
}

std::vector<int> DataReader::integers(const char* key, size_t minCount, size_t maxCount, int min, int max) {
    std::vector<int> out;
    const json* v = find(key, true);
    if (!v) return out;
    if (!v->is_array()) {
        error(fieldPath(key), "must be a list of whole numbers");
        return out;
    }
    if (v->size() < minCount || v->size() > maxCount)
        error(fieldPath(key), "holds " + std::to_string(v->size()) + " entries; it must hold " +
                                  countRule(minCount, maxCount));
    for (size_t i = 0; i < v->size(); ++i) {
        const auto n = wholeNumber((*v)[i]);
        if (!n) error(at(fieldPath(key), i), "must be a whole number");
        else if (*n < min || *n > max)
            error(at(fieldPath(key), i), "is " + std::to_string(*n) + "; it must be " + std::to_string(min) + " to " +
                                             std::to_string(max));
        // As in numbers(), an entry that cannot be read becomes min and one merely out of range is
        // kept.
        out.push_back(n ? *n : min);
    }
    return out;
}

std::string DataReader::text(const char* key, size_t maxBytes) {
    const json* v = find(key, true);
    if (!v) return {};
    // The type is tested first, since get would throw on another type. The limit counts bytes, so
    // one emoji uses up several.
    if (!v->is_string() || v->get<std::string>().empty() || v->get<std::string>().size() > maxBytes) {
        error(fieldPath(key), "must be a text of 1 to " + std::to_string(maxBytes) + " bytes");
        return {};
    }
    return v->get<std::string>();
}

std::string DataReader::picture(const char* key) {
    const json* v = find(key, true);
    if (!v) return {};
    if (!v->is_string()) {
        error(fieldPath(key), "must be a string");
        return {};
    }
    const std::string s = v->get<std::string>();
    // The problem, when there is one, is the text of the broken rule and goes into the error
    // unchanged.
    if (auto problem = pl::pictureProblem(s)) {
        error(fieldPath(key), *problem);
        return {};
    }
    return s;
}

DataReader DataReader::object(const char* key) {
    const json* v = find(key, true);
    if (v && !v->is_object()) error(fieldPath(key), "must be a JSON object");
    // A missing key was already reported by find and a wrong type just above. Silence is also
    // inherited, so whatever is nested in a broken section stays quiet.
    const bool broken = silent_ || !v || !v->is_object();
    return DataReader(broken ? emptyObject() : *v, file_, errors_, fieldPath(key), level_, broken);
}

size_t DataReader::list(const char* key, size_t minCount, size_t maxCount) {
    const json* v = find(key, true);
    if (!v) return 0;
    if (!v->is_array()) {
        error(fieldPath(key), "must be a list");
        return 0;
    }
    if (v->size() < minCount || v->size() > maxCount)
        error(fieldPath(key), "holds " + std::to_string(v->size()) + " entries; it must hold " +
                                  countRule(minCount, maxCount));
    // The real length, even when it breaks the limits, so that the caller goes through the entries
    // there are and reports their faults too.
    return v->size();
}

// Call list() for the key first and keep index below its result: at() throws otherwise. list()
// also marks the key as asked for, which this method does not.
DataReader DataReader::item(const char* key, size_t index) {
    const json& list = object_.at(key);
    const json& v = list.at(index);
    const std::string path = at(fieldPath(key), index);
    if (!v.is_object()) {
        error(path, "must be a JSON object");
        return DataReader(emptyObject(), file_, errors_, path, level_, true);
    }
    return DataReader(v, file_, errors_, path, level_, silent_);
}

} // namespace content
