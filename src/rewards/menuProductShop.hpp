// The shop's list of products: how many hints each offer gives.
#pragma once
#include <vector>

#include "platform/scene/Component.hpp"

class menuProductShop : public pl::Component {
public:
    static menuProductShop* instanceMenuProductShop; // set before the first frame; reset with the world

    std::vector<int> countXHint; // entry 0: hints per shop video (from the scene's data)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hints of offer `id`; 0 for an offer the list does not have.
    int hintsOf(int id) const;
};
