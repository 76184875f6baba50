#pragma once
// CreatureBuildError: a creature save that the editor could not have made or that the stage's
// stock cannot build (a body id outside the stock, a bone size past the editor's slider, a
// texture index outside the stock, ...). Such saves arrive from files and from the server; the
// build refuses them before anything is made. `field` names the save's field at fault
// ("bonesAmount", "bonesSizes[2]", "texture", "colors", "upgrades[Spike].level",
// "upgrades[Spike].objects[1].position").

#include <stdexcept>
#include <string>

class CreatureBuildError : public std::runtime_error {
public:
    CreatureBuildError(std::string field_, const std::string& problem)
        : std::runtime_error("the creature cannot be built: field '" + field_ + "' " + problem), field(std::move(field_)) {}

    std::string field;
};
