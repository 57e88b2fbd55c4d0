// Column dealing and layout.
#include "eventSetImageItem.hpp"

#include <algorithm>

#include "board/eventPrefabItem.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

void eventSetImageItem::OnEnable() {
    pl::GameObject* column = gameObject();
    posFirstColumn = column->position();
    listImageSelected.clear();
    // Only as many pictures as there are both pictures, ids and items can be dealt; the
    // validator keeps the three equal, this keeps a broken board from indexing past them.
    const size_t n = std::min({arrayImageItem.size(), arrIdImage.size(), column->childCount()});
    std::vector<bool> taken(n, false);
    while (listImageSelected.size() < n) {
        const int b = world().random().range(0, static_cast<int>(n));
        if (taken[static_cast<size_t>(b)]) continue;
        taken[static_cast<size_t>(b)] = true;
        pl::GameObject* item = column->child(listImageSelected.size());
        if (pl::GameObject* picture = item->child(1))
            if (auto* sprite = picture->getComponent<pl::SpriteRenderer>()) sprite->sprite = arrayImageItem[b];
        if (auto* record = item->getComponent<eventPrefabItem>()) record->idCouple = arrIdImage[b];
        listImageSelected.push_back(b);
    }
    const auto& items = column->children();
    for (size_t i = 0; i < items.size(); ++i) {
        pl::Vec3 p = items[i]->position();
        p.y += Spacing * static_cast<float>(i);
        items[i]->setPosition(p);
    }
}

void eventSetImageItem::OnDisable() {
    pl::GameObject* column = gameObject();
    column->setPosition(posFirstColumn);
    for (pl::GameObject* item : column->children()) {
        const pl::Vec3 p = item->position();
        item->setPosition({posFirstColumn.x, posFirstColumn.y, p.z});
    }
}
