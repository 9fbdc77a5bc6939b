#pragma once

#include <vector>

namespace Engine {

class Component;
class World;

// An engine area (physics, input, tweens, rendering, audio) that takes part in the frame
// and keeps its own dense list of the components it manages, so it never walks the scene.
//
// Frame hooks run at their place in the world's frame order.
//
// Component lifecycle. A system names the types it manages in its constructor with
// Manage<T>() (T and every type derived from it) and hears, for each such component, in
// this order:
//   OnComponentAttached  once, when the component is attached to an object of a loaded scene
//                        (or when its object moves out of a template into one). Its configured
//                        fields may still be unset: loads and copies fill them in afterwards.
//   OnComponentLive      each time it becomes live (see below);
//   OnComponentNotLive   each time it stops being live; one destroyed while live hears this
//                        when it is destroyed, before it is freed;
//   OnComponentFreeing   once, when it is about to be freed. Its memory stays valid until the
//                        call returns and no call about it follows.
// A component is live while it is awake (its creation hook has run), not being destroyed,
// and on an object active in the hierarchy; a Behaviour must also be enabled. A behaviour
// goes live for systems after its OnEnable hook and stops before its OnDisable hook. Inside a
// load scope, components are attached as they are made and go live when the scope closes,
// after every creation hook, in creation order together with the enable hooks.
//
// Templates are data: systems hear nothing of components on template objects, just as
// behaviours get no hooks there.
//
// While any system dispatches (World::DispatchScope, which the world opens around every
// system hook), lifecycle calls queue and arrive in order when the outermost scope ends, and
// no object is freed: a system can call into game code that destroys objects or unloads a
// scene while it walks its list, and read every component it holds until it hears
// OnComponentFreeing. A system added to a world that already has objects first hears
// OnComponentAttached (and OnComponentLive for the live ones) for the components it manages.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // After the fixed-step hooks of behaviours: step the simulation, send contacts.
    virtual void FixedStep(World&) {}
    // Before first-frame hooks: deliver platform input.
    virtual void Input(World&) {}
    // After per-frame hooks and routines: advance tweens and other animation.
    virtual void AfterUpdate(World&) {}
    // After late per-frame hooks.
    virtual void Render(World&) {}
    // Every frame, after the requested destructions took effect and before their objects are freed.
    virtual void EndOfFrame(World&) {}
    // After World::SetProject, for systems that start from the project's settings.
    virtual void ProjectChanged(World&) {}

    virtual void OnComponentAttached(Component&) {}
    virtual void OnComponentLive(Component&) {}
    virtual void OnComponentNotLive(Component&) {}
    virtual void OnComponentFreeing(Component&) {}

    bool Manages(const Component& component) const {
        for (Matcher matches : managed)
            if (matches(component)) return true;
        return false;
    }

protected:
    template <class T>
    void Manage() {
        managed.push_back(&IsA<T>);
    }

private:
    using Matcher = bool (*)(const Component&);
    template <class T>
    static bool IsA(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    std::vector<Matcher> managed;
};

}  // namespace Engine
