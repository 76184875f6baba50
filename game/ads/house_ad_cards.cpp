/*
 * Builds the tip cards from a fixed table, in table order, looking up each card's icon by its
 * ability name.
 */
#include "game/ads/house_ad_cards.h"

#include "content/textures/sprites.h"

std::vector<engine::HouseAdCard::Content> HouseAdCards::Tips() {
    struct Tip {
        const char* ability;
        const char* title;
        const char* text;
    };
    // The ability string is only the icon's lookup key and never reaches the card as text:
    // "Speedup" finds the icon while the player reads "Speed-up". Titles and texts can be reworded
    // freely, but a changed key must still be one that AbilityIcon knows.
    static constexpr Tip tips[] = {
        {"Electro", "Electric shock", "An electric organ shocks and stuns every creature close around you, but never your own kind."},
        {"Pump", "Pump", "Puff your body up when something hungry comes for you: a swollen creature is a bigger meal than it can take."},
        {"Spinner", "Spinner", "Spin round on the spot, fast: while you spin nothing can hurt you and biters bounce off."},
        {"Speedup", "Speed-up", "Three times your speed, for as long as your stamina lasts: flee a hunter or catch your prey."},
        {"Ink", "Ink", "Leave a cloud of ink behind you: whoever swims into the thick of it is blinded."},
        {"Poison", "Poison", "Trail poison in your wake: every pursuer that swims through it is hurt."},
    };
    std::vector<engine::HouseAdCard::Content> cards;
    for (const Tip& tip : tips) cards.push_back({tip.title, tip.text, content::Sprites::AbilityIcon(tip.ability)});
    return cards;
}
