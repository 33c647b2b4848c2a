#pragma once
// The root classes of the classic object model: TObject and the owned TComponent.

#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

/// A named object with an owner. The owner destroys what it owns when it is destroyed, the
/// last created first; a component destroyed earlier leaves its owner's list by itself (which is
/// why the list holds plain pointers rather than unique_ptrs).
class TComponent : public TObject {
public:
    /// Registers with `owner` (may be nullptr: then whoever created it deletes it).
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    /// Owned component `index` in creation order (0 .. ComponentCount() - 1), else nullptr.
    TComponent* Components(int index) const;

    /// Destroys every owned component, the last created first, each after its
    /// BeforeDestruction().
    void DestroyComponents();

protected:
    /// Runs when the owner is about to destroy this component (forms fire OnDestroy here).
    virtual void BeforeDestruction() {}
    /// Lets go of every owned component without destroying it or firing BeforeDestruction.
    void AbandonComponents();

private:
    TComponent* owner_;
    std::string name_;
    int tag_ = 0;
    std::vector<TComponent*> components_;
};
