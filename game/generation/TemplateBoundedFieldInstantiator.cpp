/*
 * Rebuilds a field of cloned objects under its own transform. The template is resolved before a
 * child is touched, then the old children are handed to the world for destruction and the new
 * clones are parented in their place.
 */
#include "game/generation/TemplateBoundedFieldInstantiator.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/Require.h"

namespace Varidezeroz::Core {

void TemplateBoundedFieldInstantiator::Populate() {
    const Engine::SceneObject& original = Require(_template, *this, "template");
    Engine::World& world = GetWorld();
    Engine::Transform& self = GetTransform();
    const std::vector<Engine::Transform*>& children = self.Children();
    // The index is tested before it is decremented, so three children give 2, 1, 0 and an empty
    // list gives no pass. Going from the back keeps the remaining indexes valid even if the list
    // shrinks.
    for (std::size_t i = children.size(); i-- > 0;) world.Destroy(children[i]->GetSceneObject());

    const Engine::Vector3 low = bounds.Min(), high = bounds.Max();
    const Engine::Vector3 origin = self.Position();
    Engine::Random& random = world.Random();
    for (int i = 0; i < quantity; ++i) {
        // Separate statements fix the order of the draws as x, y, z. As constructor arguments
        // their order would be unspecified, and one seed could give different fields.
        const float x = random.Range(low.x, high.x);
        const float y = random.Range(low.y, high.y);
        const float z = random.Range(low.z, high.z);
        // The offset is added to the position alone, so this transform's rotation does not turn
        // the box: origin x 10 and a draw of 5 give 15.
        world.Instantiate(original, origin + Engine::Vector3(x, y, z), Engine::Quaternion::Identity(), &self);
    }
}

void TemplateBoundedFieldInstantiator::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("template", _template);
    visitor.Field("bounds", bounds);
    visitor.Field("quantity", quantity);
}

}  // namespace Varidezeroz::Core
