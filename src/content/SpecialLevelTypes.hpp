// The kinds of special level and what each must supply: a reader that checks its level file
// (SpecialTypeNData.hpp/.cpp) and a builder that turns the checked file into the level's objects
// (SpecialTypeNBuilder.cpp). kSpecialTypes in SpecialLevelTypes.cpp lists them.
//
// How a type plugs in:
//   1. SpecialTypeNData.hpp/.cpp: a plain struct of the type's content and
//        std::optional<SpecialTypeNData> readSpecialTypeN(const SpecialFields& f);
//      which reports every broken rule through f (file, level and field are filled in) and
//      returns the data only when nothing was reported.
//   2. SpecialTypeNBuilder.cpp: void buildSpecialTypeN(const SpecialBuild& b), declared in
//      SpecialTypeNData.hpp; it reads the checked file again (the reader cannot fail by then)
//      and puts the type controller and its content under b.level.
//   3. One line in kSpecialTypes: {N, checkWith<readSpecialTypeN>, buildSpecialTypeN}.
// Every level file of kind "special" carries "type"; "kind", "type" and "note" are always allowed.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameData.hpp"
#include "content/LevelData.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Math.hpp"

namespace content {

struct SceneRefs;

// Reads the fields of one special level file. Every problem becomes a LevelError naming the
// file, the level, the field and the rule; reads never throw.
class SpecialFields {
public:
    SpecialFields(const nlohmann::json& doc, std::vector<pl::LevelError>* errors, std::string file, int level);

    const nlohmann::json& doc() const { return doc_; }
    void error(const std::string& field, const std::string& rule) const;
    // True when an error was reported through this reader.
    bool failed() const { return errors_->size() != errorsBefore_; }
    int level() const { return level_; }

    // Reports every top-level field outside allowed ("kind", "type", "note" need not be named).
    void allowOnly(std::initializer_list<std::string_view> allowed) const;

    // Required fields: nullopt with an error when absent, of the wrong type or out of range.
    std::optional<int> integer(const std::string& key, int min, int max) const;
    std::optional<double> number(const std::string& key, double min, double max) const;
    // A list of whole numbers, each within [min, max], holding minCount to maxCount entries.
    std::optional<std::vector<int>> integers(const std::string& key, int min, int max, size_t minCount,
                                             size_t maxCount) const;
    // A list of pictures, each exactly one emoji of the packaged font, no two alike.
    std::optional<std::vector<std::string>> pictures(const std::string& key, size_t minCount,
                                                     size_t maxCount) const;
    // A text of 1 to maxBytes bytes, such as the line shown over a puzzle.
    std::optional<std::string> text(const std::string& key, size_t maxBytes) const;
    // A world point given as [x, y]; both within [-limit, limit].
    std::optional<pl::Vec2> point(const std::string& key, float limit) const;
    // An optional field falls back when absent; present and broken is still an error.
    bool has(const std::string& key) const { return doc_.is_object() && doc_.contains(key); }

    // Why a single picture string is not one drawable emoji; nothing when it is.
    static std::optional<std::string> pictureProblem(const std::string& picture);

private:
    const nlohmann::json& doc_;
    std::vector<pl::LevelError>* errors_;
    std::string file_;
    int level_;
    size_t errorsBefore_;
};

// What a type builder gets for one level.
struct SpecialBuild {
    SceneRefs& refs;
    pl::GameObject* level;             // inactive, tagged "LevelSpecial", child of the level container
    const pl::SpecialLevelData& data;  // type and the checked file
    const SpecialLook& look;
    // Template of question and answer items: a sprite renderer and an eventPrefabItemSpecial,
    // no collider.
    const pl::GameObject* prefabItemSpecial;
    size_t index;                      // the level's index in play order
};

using SpecialCheck = void (*)(const SpecialFields&);
using SpecialBuilder = void (*)(const SpecialBuild&);

struct SpecialLevelType {
    int type;
    SpecialCheck check;
    SpecialBuilder build;
};

// Adapts a type's reader to the table's check.
template <auto Reader>
void checkWith(const SpecialFields& f) {
    (void)Reader(f);
}

// The entry for a type, or null when no such type exists.
const SpecialLevelType* findSpecialType(int type);
// "1, 2, ..." for error lines.
std::string knownSpecialTypes();

// Builds the special-level panel and hands it to hideShowPanel, and has each special level of
// the container filled through its type's builder on its first show. Runs after
// buildNormalLevels.
void buildSpecialLevels(SceneRefs& refs);

} // namespace content
