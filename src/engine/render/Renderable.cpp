#include "engine/render/Renderable.h"

#include <algorithm>

namespace ka {
namespace {

std::vector<Renderable*>& Registry() {
    static std::vector<Renderable*> all;
    return all;
}
std::uint64_t nextCreation = 0;

}  // namespace

Renderable::Renderable() : _creation(nextCreation++) { Registry().push_back(this); }

Renderable::~Renderable() {
    auto& all = Registry();
    all.erase(std::find(all.begin(), all.end(), this));
}

const std::vector<Renderable*>& Renderable::All() { return Registry(); }

void Renderable::Declare(Fields<Renderable>& f) {
    f.Field("SortingLayer", &Renderable::SortingLayer)
        .Field("OrderInLayer", &Renderable::OrderInLayer)
        .Field("Visible", &Renderable::Visible);
}

}  // namespace ka
