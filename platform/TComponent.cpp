#include "platform/TComponent.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_) {
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        return nullptr;
    return components_[static_cast<size_t>(index)];
}

void TComponent::AbandonComponents() {
    for (TComponent* component : components_)
        component->owner_ = nullptr;
    components_.clear();
}

void TComponent::DestroyComponents() {
    // Destroying one component may destroy others of this list (a menu item its sub-items),
    // so the last entry is read afresh each time.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        last->owner_ = nullptr;
        last->BeforeDestruction();
        delete last;
    }
}
