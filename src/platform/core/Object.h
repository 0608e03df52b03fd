#pragma once
// Base of everything that lives in a scene (objects and their components), and Ref<T>, the weak reference
// game code keeps to anything that can be removed while others point at it.
//
// A Ref reads as null once its target is destroyed, and also once a pooled object has been handed out again
// (the pool bumps the generation), so "the target is gone" is one `if` and never a dangling pointer.

#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>

struct LifeToken {
    bool alive = true;
    uint32_t generation = 0;
};

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    // Incremented each time a pool hands the object out again; Refs taken before read as null.
    uint32_t Generation() const { return life_->generation; }

protected:
    void BumpGeneration() { ++life_->generation; }

private:
    std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Any Object-derived pointer (or null).
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    // The target, or null when it has been destroyed or recycled.
    T* Get() const { return (ptr_ && life_->alive && life_->generation == generation_) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "Ref dereferenced after its target was destroyed; test it first");
        return p;
    }
    T& operator*() const { return *operator->(); }
    // Compares targets (a dead Ref equals null).
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            const Object* obj = target;  // T must derive from Object
            life_ = obj->Life();
            generation_ = life_->generation;
        } else {
            life_.reset();
            generation_ = 0;
        }
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
    uint32_t generation_ = 0;
};
