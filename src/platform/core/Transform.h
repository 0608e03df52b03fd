#pragma once
// Position, rotation and scale of an object relative to its parent, and the parent/child tree. Every object
// has exactly one, owned by the object. World values are worked out on demand from the chain of parents.

#include "core/MathTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    Vector2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector2 p) { localPosition_ = p; Touch(); }
    // Degrees about z.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; Touch(); }
    Vector2 localScale() const { return localScale_; }
    void SetLocalScale(Vector2 s) { localScale_ = s; Touch(); }
    // Depth of the object, for drawing order among equals and for UI; not used by physics.
    float z() const { return z_; }
    void SetZ(float z) { z_ = z; }

    Vector2 position() const;
    void SetPosition(Vector2 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector2 lossyScale() const;

    // The object's local axes in world space: a projectile flies along up().
    Vector2 up() const { return Vector2::FromAngle(rotation()); }
    Vector2 right() const { return Vector2::FromAngle(rotation() - 90.0f); }
    void Translate(Vector2 worldDelta) { SetPosition(position() + worldDelta); }

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the object keeps its world position, rotation and scale.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    // Direct child by object name, or null.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Last among its siblings: drawn above them in UI.
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;

    // Grows whenever this transform's own values change (not a parent's): physics uses it to notice that
    // game code moved an object by hand.
    uint32_t changeCount() const { return changes_; }

private:
    friend class GameObject;
    friend class Scene;
    void Touch() { ++changes_; }
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector2 localPosition_;
    float localRotation_ = 0.0f;
    Vector2 localScale_ = Vector2::one();
    float z_ = 0.0f;
    uint32_t changes_ = 0;
};
