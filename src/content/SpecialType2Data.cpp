// Checks a question level: every question has its pictures and exactly one answer, and the
// answers fit in one row.
#include "content/SpecialType2Data.hpp"

#include <map>

namespace content {

namespace {
constexpr size_t kMaxTitle = 40;
}

// Reads each field on its own first, then compares them with one another, so a single pass can
// report several problems. Data comes back only when none was found.
std::optional<SpecialType2Data> readSpecialType2(const SpecialFields& f) {
    f.allowOnly({"title", "countQuestion", "countItemQuestion", "countItemHozi", "spacingItemQuestion",
                 "spacingItemAnswer", "sprIconItem", "idItem"});
    std::optional<std::string> title;
    if (!f.has("title")) f.error("title", "required field is missing");
    else if (const auto& v = f.doc()["title"];
             !v.is_string() || v.get<std::string>().empty() || v.get<std::string>().size() > kMaxTitle)
        f.error("title", "must be a text of 1 to " + std::to_string(kMaxTitle) + " bytes");
    else title = v.get<std::string>();

    const auto q = f.integer("countQuestion", kType2MinQuestions, kType2MaxQuestions);
    const auto per = f.integer("countItemQuestion", 1, kType2MaxQuestionPictures);
    const auto hozi = f.integer("countItemHozi", 1, kType2MaxQuestionPictures);
    const auto spacingQ = f.number("spacingItemQuestion", 0.0, 1.0);
    const auto spacingA = f.number("spacingItemAnswer", kType2MinAnswerStep, kType2AnswerRowSpan);
    // The largest level has 4 questions of 3 pictures plus an answer each, 16 in all. The
    // smallest, in the next line, has 2 questions with one picture and one answer each, so 4.
    const size_t maxPictures = static_cast<size_t>(kType2MaxQuestions * (kType2MaxQuestionPictures + 1));
    const auto pictures = f.pictures("sprIconItem", 2 * static_cast<size_t>(kType2MinQuestions), maxPictures);
    // Without a usable countQuestion the ids are still held to the highest question number
    // allowed.
    const auto ids = f.integers("idItem", 1, q.value_or(kType2MaxQuestions), 1, maxPictures);

    if (pictures && ids && pictures->size() != ids->size())
        f.error("idItem", "holds " + std::to_string(ids->size()) + " ids for " + std::to_string(pictures->size()) +
                              " pictures; each picture needs the id of its question");
    // With 3 questions of 2 pictures each, every id from 1 to 3 must occur three times. An id that
    // never occurs is counted as 0 and reported. Only the number is checked here, not the order,
    // yet order matters: the last picture of an id is its answer.
    if (q && per && ids) {
        std::map<int, int> count;
        for (int id : *ids) ++count[id];
        for (int id = 1; id <= *q; ++id) {
            if (count[id] == *per + 1) continue;
            f.error("idItem", "question " + std::to_string(id) + " has " + std::to_string(count[id]) +
                                  " pictures; each question has " + std::to_string(*per) +
                                  " question pictures and exactly one answer");
        }
    }
    // The span runs between the centres of the outer answers, so there is one step fewer than
    // answers. Four answers at 1.5 need 4.5 and are refused; at 1.3 they need 3.9 and fit.
    if (q && spacingA && (*q - 1) * *spacingA > kType2AnswerRowSpan)
        f.error("spacingItemAnswer", std::to_string(*q) + " answers at this step make a row wider than the screen");

    // Each optional is tested as well, because all of them are dereferenced below.
    if (f.failed() || !title || !q || !per || !hozi || !spacingQ || !spacingA || !pictures || !ids)
        return std::nullopt;
    SpecialType2Data d;
    d.title = *title;
    d.countQuestion = *q;
    d.countItemQuestion = *per;
    d.countItemHozi = *hozi;
    d.spacingItemQuestion = *spacingQ;
    d.spacingItemAnswer = *spacingA;
    d.sprIconItem = *pictures;
    d.idItem = *ids;
    return d;
}

} // namespace content
