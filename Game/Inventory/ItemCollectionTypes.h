#pragma once
// ItemCollectionTypes: the names of the game's item collections in the ItemCollectionRepository.

class ItemCollectionTypes {
public:
    ItemCollectionTypes() = delete;

    static constexpr const char* Girls = "Girls";
};
