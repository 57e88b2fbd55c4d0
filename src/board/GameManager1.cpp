// Connection play and judging of a normal board.
#include "GameManager1.hpp"

#include <algorithm>

#include "board/eventPrefabItem.hpp"
#include "board/hintNormal.hpp"
#include "board/line.hpp"
#include "flow/hideShowPanel.hpp"
#include "flow/loadLevels.hpp"
#include "platform/scene/BoxCollider2D.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "progress/ReplayMode.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/ClipNames.hpp"

GameManager1* GameManager1::instanceGameManager1 = nullptr;

namespace {
void playSound(const char* clip) {
    if (Audiomanager::Instance) Audiomanager::Instance->playSound(clip);
}
bool isMiddle(const eventPrefabItem* item) { return item->typeItem == ItemType::Middle; }
} // namespace

void GameManager1::Awake() {
    instanceGameManager1 = this;
    world().resetOnTeardown(instanceGameManager1);
}

void GameManager1::OnEnable() {
    instanceGameManager1 = this;
    arrSaveIndexCouple.clear();
    arrAllCouple.clear();
    isHintFirst = true;
    if (loadLevels* loader = loadLevels::instanceLoadlevel) {
        loader->activeLevelNormal.raise();
        loader->ActiveUIHint();
    }
}

void GameManager1::OnDisable() {
    if (parentLine)
        for (pl::GameObject* l : std::vector<pl::GameObject*>(parentLine->children())) world().destroy(l);
    isClickQuestion = false;
    isClickAnswer = true;
    line = nullptr;
    itemBefore = nullptr;
    clickFirst = true;
    isclickDrag = false;
    indexCouple = 0;
    arrSaveIndexCouple.clear();
    arrAllCouple.clear();
    // With isWin true, a lose panel still waiting in waitShowPanel does not open if that task
    // resumes after the board is taken off.
    isWin = true;
    // A board taken off (replay, another level, Home, the level menu) takes its loss with it.
    if (hideShowPanel* panels = hideShowPanel::instanceHideShowPanel) panels->showHidePanelLose(false);
}

// ---------------------------------------------------------------- pointer

eventPrefabItem* GameManager1::hitItem(pl::Vec2 worldPoint) const {
    pl::BoxCollider2D* box = world().overlapPoint(worldPoint);
    // Only items carry colliders on a board; anything else counts as nothing hit.
    return box ? box->gameObject()->getComponent<eventPrefabItem>() : nullptr;
}

// A press picks the first item and creates the line, holding over an item of the other kind
// connects it, and a release elsewhere leaves it pending. The blocks run in this order within one
// frame, so with a line pending, a press on the other column picks nothing and is left to the held
// block to connect.
void GameManager1::Update() {
    const pl::Input& in = world().input();
    const pl::Vec3 p = world().camera().screenToWorld(in.mousePosition());
    const pl::Vec2 point{p.x, p.y};
    const loadLevels* loader = loadLevels::instanceLoadlevel;

    // isBlockEvent stops new presses only; hideShowPopupWinLose sets it on a win. Holding and
    // releasing still work for a line that is already pending.
    if (in.getMouseButtonDown() && !(loader && loader->isBlockEvent)) {
        eventPrefabItem* X = hitItem(point);
        if (!X) {
            isclickDrag = false;
        } else {
            isclickDrag = true;
            if (clickFirst) {
                clickFirst = false;
                itemBefore = X;
            }
            playSound(clipName::click);
            zoomOut(X);
            // Pressing another item of the pending line's column moves the line there.
            if (itemBefore && X->idCouple != itemBefore->idCouple && X->indexColumn == itemBefore->indexColumn &&
                isClickQuestion) {
                // Only isClickQuestion is cleared. isClickAnswer stays false, so clickQuestion
                // picks X without creating a second line and the pending one is reused.
                isClickQuestion = false;
                setLineEnd(0, pointOf(X));
                setLineEnd(1, pointOf(X));
            }
            if (!isClickQuestion) clickQuestion(X);
        }
    }

    // connecting clears line, so staying on the item just reached does not connect it again. On a
    // three-column board a new line may start from that item at once, but then the item under the
    // pointer is the starting item itself and the kinds are equal.
    if (in.getMouseButton() && line) {
        eventPrefabItem* Y = hitItem(point);
        if (isclickDrag) setLineEnd(1, {p.x, p.y, lineZ});
        if (Y && itemBefore && Y->typeItem != itemBefore->typeItem) connecting(Y);
    }

    if (in.getMouseButtonUp() && line) {
        isclickDrag = false;
        eventPrefabItem* hit = hitItem(point);
        if (!(hit && itemBefore && hit->typeItem != itemBefore->typeItem) && itemBefore) {
            // Released over nothing: the line shrinks back and stays pending for a later tap.
            setLineEnd(0, pointOf(itemBefore));
            setLineEnd(1, pointOf(itemBefore));
        }
    }
}

pl::Vec3 GameManager1::pointOf(const eventPrefabItem* item) const {
    pl::Vec3 p = item->gameObject()->position();
    return {p.x, p.y, lineZ};
}

void GameManager1::setLineEnd(int end, pl::Vec3 p) {
    if (!line) return;
    if (auto* r = line->getComponent<pl::LineRenderer>()) r->setPosition(end, {p.x, p.y, lineZ});
}

// ---------------------------------------------------------------- picking and connecting

void GameManager1::clickQuestion(eventPrefabItem* X) {
    // isClickQuestion and isClickAnswer are kept opposite: the first says that an item is picked
    // and its line awaits the other end, the second that a new line may be created.
    isClickQuestion = true;
    const bool twoColumns = countColumn == 2;
    // An item that can hold one couple gives it up when picked again. A middle item on a
    // three-column board keeps its couple while a slot is free, and loses both once both are
    // taken.
    if (X->hasCouple() && (twoColumns || !isMiddle(X))) resetItemConnected(X);
    if (!twoColumns && isMiddle(X) && X->indexCouple != 0 && X->indexCouple1 != 0) resetDoubleItem(X);
    if (!itemBefore || X->idCouple != itemBefore->idCouple || X->indexColumn != itemBefore->indexColumn) {
        if (itemBefore && itemBefore->indexCouple == 0) itemBefore->isSelect = false;
        itemBefore = X;
    }
    X->isSelect = true;
    if (isClickAnswer) {
        isClickAnswer = false;
        if (prefabLine && parentLine) {
            line = world().instantiate(*prefabLine, parentLine);
            line->SetActive(true);
            setLineEnd(0, pointOf(X));
            setLineEnd(1, pointOf(X));
        }
    }
}

// Closes the pending line from itemBefore at T. Couples that the new one displaces go first, then
// the match flags are set, then the couple is numbered and saved. The caller has made sure that
// itemBefore is set and that the two kinds differ.
void GameManager1::connecting(eventPrefabItem* T) {
    eventPrefabItem* S = itemBefore;
    const int colT = T->indexColumn, colS = S->indexColumn;
    const bool hintT = T->isHint, hintS = S->isHint;
    const bool same = T->idCouple == S->idCouple;
    const bool twoColumns = countColumn == 2;

    // Runs before createIndexCouple, so the freed index is available again: if T held couple 1 of
    // {1, 2}, the new couple becomes 1.
    if (T->hasCouple() && (twoColumns || !isMiddle(T))) resetItemConnected(T);
    if (twoColumns) {
        if (same) S->isTrueCouple1 = T->isTrueCouple1 = true;
    } else if (isMiddle(T)) {
        // Must come before the connect flag is set below: until then the flag tells whether T has
        // an older couple towards that column, which the new one replaces.
        resetCoincidentColumn(T, colS);
        if (colS == 3) {
            T->isConnectColumn3 = true;
            S->isTrueCouple3 = T->isTrueCouple3 = same;
        } else if (colS == 1) {
            T->isConnectColumn1 = true;
            S->isTrueCouple1 = T->isTrueCouple1 = same;
        }
    } else if (isMiddle(S)) {
        resetCoincidentColumn(S, colT);
        if (colT == 3) {
            S->isConnectColumn3 = true;
            S->isTrueCouple3 = T->isTrueCouple3 = same;
        } else if (colT == 1) {
            S->isConnectColumn1 = true;
            S->isTrueCouple1 = T->isTrueCouple1 = same;
        }
    }

    isClickQuestion = false;
    isClickAnswer = true;
    zoomOut(T);
    playSound(clipName::click);
    setLineEnd(1, pointOf(T));
    T->isSelect = true;

    // The index must exist first, because saveCouple writes it into the items and the line. The
    // line pointer is cleared only afterwards; the line stays under parentLine and is found from
    // then on by its index.
    createIndexCouple();
    saveCouple(T);
    line = nullptr;

    loadLevels* loader = loadLevels::instanceLoadlevel;
    if (hintS && hintT) {
        // isHintFirst goes back to true once the hinted pair is joined, so the checks below may
        // ask for the next hint while couples are still missing.
        S->isHint = T->isHint = false;
        if (hintNormal::instanceHint) hintNormal::instanceHint->hideShowTutorial(false);
        isHintFirst = true;
    }
    const int couples = static_cast<int>(arrAllCouple.size());
    if (couples == countCoupleFinish && loader && loader->btnSkip) loader->btnSkip->SetActive(false);
    if (couples < countCoupleFinish && loader) {
        if (getSetInfoPlayer::levelPlayed() == 0 && isHintFirst) {
            loader->hintGame(true);
            isHintFirst = false;
        }
        if (ReplayMode::levelFromPageView == 0 && isHintFirst && ReplayMode::isPlayFromPageView) {
            loader->hintGame(true);
            isHintFirst = false;
        }
    }
    itemBefore = T;
    // One stroke may run on from a middle item to the other outer column.
    if (!twoColumns && isMiddle(T) && (T->indexCouple == 0 || T->indexCouple1 == 0)) clickQuestion(T);
}

// Takes the lowest free index from 1 up: with {1, 3} in use it gives 2. 0 is kept out because it
// marks an empty slot and a pending line. Until saveCouple adds the couple, arrSaveIndexCouple is
// one entry longer than arrAllCouple.
void GameManager1::createIndexCouple() {
    int next = 1;
    while (std::find(arrSaveIndexCouple.begin(), arrSaveIndexCouple.end(), next) != arrSaveIndexCouple.end()) ++next;
    indexCouple = next;
    arrSaveIndexCouple.push_back(next);
}

void GameManager1::saveCouple(eventPrefabItem* T) {
    eventPrefabItem* S = itemBefore;
    bool isConnectCouple1 = T->indexCouple != 0; // outer items then take the second slot
    // Both ends must hold the index in the same slot. If S is the middle item, it comes first and
    // sets the flag for T; if T is the middle item, the flag already reflects its first slot. With
    // a middle T holding couple 1, couple 2 goes into indexCouple1 of both S and T.
    for (eventPrefabItem* item : {S, T}) {
        if (isMiddle(item)) {
            if (item->indexCouple != 0) {
                item->indexCouple1 = indexCouple;
                isConnectCouple1 = true;
            } else {
                item->indexCouple = indexCouple;
                isConnectCouple1 = false;
            }
        } else if (isConnectCouple1) {
            item->indexCouple1 = indexCouple;
        } else {
            item->indexCouple = indexCouple;
        }
    }
    // The component class is written ::line because the member line hides its name. Up to here the
    // line's index is 0, as checkInvariants expects of a pending line.
    if (line)
        if (auto* l = line->getComponent<::line>()) l->indexCouple = indexCouple;
    arrAllCouple.push_back({T, S});
    // Replacing a couple on a full board takes one away and adds one, so the count is reached
    // again and the board is judged anew.
    if (static_cast<int>(arrAllCouple.size()) == countCoupleFinish) checkWinLose();
}

// ---------------------------------------------------------------- removal rules

int GameManager1::findCouple(int index) const {
    auto it = std::find(arrSaveIndexCouple.begin(), arrSaveIndexCouple.end(), index);
    if (it == arrSaveIndexCouple.end()) return -1;
    const auto p = it - arrSaveIndexCouple.begin();
    // The position is valid in both parallel lists; an index created but not yet saved gives -1.
    return p < static_cast<long>(arrAllCouple.size()) ? static_cast<int>(p) : -1;
}

void GameManager1::removeAt(int position) {
    arrSaveIndexCouple.erase(arrSaveIndexCouple.begin() + position);
    arrAllCouple.erase(arrAllCouple.begin() + position);
}

std::vector<pl::GameObject*> GameManager1::linesOf(int index) const {
    std::vector<pl::GameObject*> out;
    // 0 belongs to the pending line and to empty slots, so asking for it returns nothing and
    // destroyLines(0) spares the line being drawn.
    if (!parentLine || index == 0) return out;
    for (pl::GameObject* l : parentLine->children()) {
        auto* rec = l->getComponent<::line>();
        // An index may be reused in the same step that frees it, so a destroyed line still among
        // the children must not pass for the new couple's line.
        if (rec && rec->indexCouple == index && !l->destroyed()) out.push_back(l);
    }
    return out;
}

void GameManager1::destroyLines(int index) {
    for (pl::GameObject* l : linesOf(index)) world().destroy(l);
}

// Removes one couple of X with its line and frees the slot at both ends. A first pass reads what
// is needed from both items, because the second pass zeroes those fields. An index unknown to
// findCouple changes nothing.
void GameManager1::resetItemConnected(eventPrefabItem* X) {
    const int r = X->indexCouple != 0 ? X->indexCouple : X->indexCouple1;
    const int p = findCouple(r);
    if (p < 0) return;
    const Couple C = arrAllCouple[static_cast<size_t>(p)];
    destroyLines(r);
    // Every couple has one outer item and one of column 2 (the middle, or the second of two).
    int indexItemType1 = 0, indexColumnReset = 0;
    bool istrueCouple1ItemReset = false, istrueCouple3ItemReset = false;
    for (eventPrefabItem* item : C) {
        // A nonzero first slot of the outer item means that the couple sits in the first slot of
        // both. With outer (0, 2) and middle (1, 2) it is 0, so the middle loses its 2 and keeps
        // couple 1.
        if (item->typeItem == ItemType::Outer) indexItemType1 = item->indexCouple;
        if (item->indexColumn == 2) {
            istrueCouple1ItemReset = item->isTrueCouple1;
            istrueCouple3ItemReset = item->isTrueCouple3;
        } else {
            indexColumnReset = item->indexColumn;
        }
    }
    for (eventPrefabItem* item : C) {
        if (item->typeItem == ItemType::Outer) {
            item->indexCouple = item->indexCouple1 = 0;
        } else if (indexItemType1 != 0) {
            item->indexCouple = 0;
        } else {
            item->indexCouple1 = 0;
        }
        if (item->indexColumn != indexColumnReset) {
            if (indexColumnReset == 3) {
                item->isConnectColumn3 = item->isTrueCouple3 = false;
                if (istrueCouple3ItemReset)
                    for (eventPrefabItem* both : C) both->isTrueCouple3 = false;
            } else if (indexColumnReset == 1) {
                item->isConnectColumn1 = item->isTrueCouple1 = false;
                if (istrueCouple1ItemReset)
                    for (eventPrefabItem* both : C) both->isTrueCouple1 = false;
            }
        }
        item->isSelect = false;
    }
    removeAt(p);
}

// Frees M's tie to one outer column before a new one takes its place. Without it, M could hold two
// couples towards the same column, which checkInvariants refuses. Columns other than 1 and 3
// change nothing.
void GameManager1::resetCoincidentColumn(eventPrefabItem* M, int column) {
    if (!(column == 1 ? M->isConnectColumn1 : column == 3 ? M->isConnectColumn3 : false)) return;
    for (int slot = 0; slot < 2; ++slot) {
        const int q = slot == 0 ? M->indexCouple : M->indexCouple1;
        if (q == 0) continue;
        const int p = findCouple(q);
        if (p < 0) continue;
        const Couple C = arrAllCouple[static_cast<size_t>(p)];
        // Either slot may lead to the column, depending on the order of play. With couple 1
        // towards column 1 and couple 2 towards column 3, column 3 skips slot 0 and removes couple
        // 2 from slot 1.
        if (std::none_of(C.begin(), C.end(), [&](auto* i) { return i->indexColumn == column; })) continue;
        for (eventPrefabItem* item : C) {
            (slot == 0 ? item->indexCouple : item->indexCouple1) = 0;
            if (item->indexColumn == column) item->isTrueCouple1 = item->isTrueCouple3 = false;
            (column == 1 ? item->isConnectColumn1 : item->isConnectColumn3) = false;
            item->isSelect = false;
        }
        removeAt(p);
        destroyLines(q);
    }
}

void GameManager1::resetDoubleItem(eventPrefabItem* M) {
    // Both indices are read up front, since the first pass sets both slots of M to 0.
    const int q0 = M->indexCouple, q1 = M->indexCouple1;
    destroyLines(q0);
    destroyLines(q1);
    for (int pass = 0; pass < 2; ++pass) {
        const int q = pass == 0 ? q0 : q1;
        const int p = findCouple(q);
        if (p < 0) continue;
        for (eventPrefabItem* item : Couple(arrAllCouple[static_cast<size_t>(p)])) {
            item->indexCouple = item->indexCouple1 = 0;
            // The first pass already covers M, which both couples share, and connecting sets these
            // flags on middle items only.
            if (pass == 0) item->isConnectColumn1 = item->isConnectColumn3 = false;
            item->isTrueCouple1 = item->isTrueCouple3 = false;
            item->isSelect = false;
        }
        removeAt(p);
    }
}

// ---------------------------------------------------------------- feedback

void GameManager1::zoomOut(eventPrefabItem* X) {
    pl::GameObject* o = X->gameObject();
    world().tweens().scale(o, {zoomScale, zoomScale, zoomScale}, zoomSeconds);
    StartCoroutine(waitZoomIn(X));
}

pl::Task GameManager1::waitZoomIn(eventPrefabItem* X) {
    pl::GameObject* o = X->gameObject();
    co_await pl::seconds(zoomSeconds);
    world().tweens().scale(o, {restScale, restScale, restScale}, zoomSeconds);
}

// ---------------------------------------------------------------- judging

void GameManager1::checkWinLose() {
    // Every full board is judged afresh, so a board drawn right after a loss wins.
    isWin = true;
    if (parentLine)
        for (pl::GameObject* l : parentLine->children())
            if (auto* r = l->getComponent<pl::LineRenderer>()) markLine(*r, false);
    for (const Couple& c : arrAllCouple) {
        if (c.size() < 2) continue;
        eventPrefabItem* a = c[0];
        eventPrefabItem* b = c[1];
        // Equal idCouple values alone decide: one unequal pair is enough for a loss, and the
        // isTrueCouple flags play no part here.
        if (a->idCouple == b->idCouple) continue;
        for (int slot : {a->indexCouple, a->indexCouple1})
            for (pl::GameObject* l : linesOf(slot))
                if (auto* r = l->getComponent<pl::LineRenderer>()) markLine(*r, true);
        isWin = false;
    }
    hideShowPopupWinLose();
}

void GameManager1::markLine(pl::LineRenderer& r, bool wrong) const {
    r.color = wrong ? wrongColor : lineColor;
    r.dash = wrong ? wrongDash : 0;
    r.markSize = wrong ? wrongMarkSize : 0;
    r.outline = wrong ? wrongOutline : 0;
}

// A win blocks further presses at once. A loss leaves them open, which lets the player mend the
// board before the panel appears.
void GameManager1::hideShowPopupWinLose() {
    if (isWin) {
        playSound(clipName::win);
        pl::Log::info("WIN");
        getSetInfoPlayer::winLevel();
        if (loadLevels* loader = loadLevels::instanceLoadlevel) {
            loader->isBlockEvent = true;
            if (loader->particleWin) loader->particleWin->Play(true);
        }
        // Mended under the lose panel: that loss no longer stands.
        if (hideShowPanel* panels = hideShowPanel::instanceHideShowPanel) panels->showHidePanelLose(false);
        StartCoroutine(waitShowPanel(true));
    } else {
        playSound(clipName::lose);
        StartCoroutine(waitShowPanel(false));
        pl::Log::info("Lose");
    }
}

pl::Task GameManager1::waitShowPanel(bool isCheck) {
    co_await pl::seconds(showPanelDelay);
    if (hideShowPanel* panels = hideShowPanel::instanceHideShowPanel) {
        if (isCheck) panels->showHidePanelWin(true);
        // A board drawn right within this second has won since: its win panel is on the way.
        else if (!isWin) panels->showHidePanelLose(true);
    }
}

bool GameManager1::isFirstLevel() {
    return getSetInfoPlayer::levelPlayed() == 0 ||
           (ReplayMode::isPlayFromPageView && ReplayMode::levelFromPageView == 0);
}

// ---------------------------------------------------------------- checks

std::vector<eventPrefabItem*> GameManager1::allItems() const {
    std::vector<eventPrefabItem*> out;
    gameObject()->getComponentsInChildren<eventPrefabItem>(out, true);
    return out;
}

// Returns the first broken rule as text, or an empty string when all hold or the board is
// inactive. The order matters: the loop over the couples reads arrSaveIndexCouple at the same
// position, which needs the equal lengths checked at the start.
std::string GameManager1::checkInvariants() const {
    if (!gameObject()->activeInHierarchy()) return "";
    if (arrSaveIndexCouple.size() != arrAllCouple.size()) return "couple lists differ in length";
    if (isClickQuestion != (line != nullptr)) return "pending flag disagrees with the pending line";
    if (isClickAnswer == isClickQuestion) return "isClickAnswer must be the opposite of isClickQuestion";
    if (line) {
        auto* rec = line->getComponent<::line>();
        if (!rec || rec->indexCouple != 0) return "the pending line carries a couple index";
        if (line->parent() != parentLine) return "the pending line is not under the line holder";
    }
    const size_t lines = parentLine ? parentLine->childCount() : 0;
    if (lines != arrAllCouple.size() + (line ? 1 : 0))
        return "line holder has " + std::to_string(lines) + " lines for " + std::to_string(arrAllCouple.size()) +
               " couples";
    const bool twoColumns = countColumn == 2;
    for (size_t k = 0; k < arrAllCouple.size(); ++k) {
        const int q = arrSaveIndexCouple[k];
        const std::string at = "couple " + std::to_string(q) + ": ";
        if (q < 1) return at + "index below 1";
        if (std::count(arrSaveIndexCouple.begin(), arrSaveIndexCouple.end(), q) != 1) return at + "index repeats";
        const Couple& c = arrAllCouple[k];
        if (c.size() != 2 || !c[0] || !c[1] || c[0] == c[1]) return at + "does not join two items";
        const bool first0 = c[0]->indexCouple == q, first1 = c[1]->indexCouple == q;
        const bool second0 = c[0]->indexCouple1 == q, second1 = c[1]->indexCouple1 == q;
        // The slots must agree, because resetItemConnected reads the outer item's slot to decide
        // which one to clear in its partner.
        if (!((first0 && first1) || (second0 && second1))) return at + "items hold it in different slots";
        if (linesOf(q).size() != 1) return at + std::to_string(linesOf(q).size()) + " lines carry it";
        if (c[0]->typeItem == c[1]->typeItem) return at + "joins two items of the same kind";
        if (!twoColumns && c[0]->typeItem != ItemType::Middle && c[1]->typeItem != ItemType::Middle)
            return at + "joins no middle item";
    }
    for (const eventPrefabItem* item : allItems()) {
        int couples = 0, towards1 = 0, towards3 = 0;
        for (const Couple& c : arrAllCouple) {
            if (c.size() != 2 || (c[0] != item && c[1] != item)) continue;
            ++couples;
            const eventPrefabItem* other = c[0] == item ? c[1] : c[0];
            towards1 += other->indexColumn == 1;
            towards3 += other->indexColumn == 3;
        }
        const std::string at = "item " + item->gameObject()->name() + ": ";
        for (int slot : {item->indexCouple, item->indexCouple1})
            if (slot != 0 && findCouple(slot) < 0) return at + "holds couple " + std::to_string(slot) + " that is gone";
        // A middle item on a three-column board may take part in two couples, one towards each
        // outer column; other items are limited to one.
        if (twoColumns || item->typeItem != ItemType::Middle) {
            if (couples > 1) return at + "takes part in " + std::to_string(couples) + " couples";
        } else if (towards1 > 1 || towards3 > 1) {
            return at + "has two couples towards one outer column";
        }
    }
    return "";
}
