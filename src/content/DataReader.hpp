// The one strict reader of the content files in assets/: a file is read whole (with a size
// limit and repeated keys caught), and every field is read through a DataReader that names the
// file, the level and the field of each broken rule and refuses the keys nobody asked for.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/LevelData.hpp"

namespace content {

using ContentErrors = std::vector<pl::LevelError>;

// A JSON number that is a whole number within the int range, or nothing.
std::optional<int> wholeNumber(const nlohmann::json& v);

// The JSON document of one content file, or nothing with the reason added to errors (missing,
// not a regular file, too large, not JSON; a repeated key is added but the document kept).
// With `missing`, a file that does not exist sets it instead, for the caller to say.
std::optional<nlohmann::json> readDataDocument(const std::string& path, ContentErrors& errors, int level = 0,
                                               bool* missing = nullptr);

// Reads the fields of one JSON object. A broken field is reported and read as its minimum
// (or empty), so one pass finds every error; use the values only when no error was added.
// When the reader goes, every key it was not asked for is reported as unknown ("note" is
// free text for the authors).
class DataReader {
public:
    DataReader(const nlohmann::json& object, std::string file, ContentErrors& errors, std::string path = "",
               int level = 0);
    ~DataReader();
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    bool has(const char* key) const;
    double number(const char* key, double min, double max);
    float numberf(const char* key, double min, double max) { return static_cast<float>(number(key, min, max)); }
    int integer(const char* key, int min, int max);
    // A list of count numbers (minCount to maxCount when they differ), each in [min, max].
    std::vector<double> numbers(const char* key, size_t minCount, size_t maxCount, double min, double max);
    std::vector<int> integers(const char* key, size_t minCount, size_t maxCount, int min, int max);
    // A text of 1 to maxBytes bytes.
    std::string text(const char* key, size_t maxBytes);
    // One emoji of the packaged font.
    std::string picture(const char* key);
    // A nested object; a missing or broken one is reported once and reads as empty, silently.
    DataReader object(const char* key);
    // A list of objects: its length (reported when outside minCount to maxCount), then item(i).
    size_t list(const char* key, size_t minCount, size_t maxCount);
    DataReader item(const char* key, size_t index);

    void error(const std::string& field, const std::string& rule) const;
    std::string fieldPath(const std::string& key) const;

private:
    DataReader(const nlohmann::json& object, std::string file, ContentErrors& errors, std::string path, int level,
               bool silent);
    const nlohmann::json* find(const char* key, bool required);

    const nlohmann::json& object_;
    std::string file_;
    ContentErrors& errors_;
    std::string path_;
    int level_;
    bool silent_; // a broken section already reported: its fields say nothing more
    std::vector<std::string> asked_;
};

} // namespace content
