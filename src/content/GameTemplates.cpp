/*
 * Describes how each playfield object is put together, as templates whose functions fill in an
 * empty root. Each function adds the behaviour and usually an Animator with named clips, hangs the
 * meshes on child objects, and hands the behaviour pointers to the parts it switches or recolours.
 * Clips either pose the root, as Slide, Hop and Pop do, or a child found by name through OnChild.
 * Materials are captured by value as pointers, except in CartSkin, which looks them up when it
 * runs.
 */
#include "content/GameTemplates.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/Runtime.h"
#include "platform/motion/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Collider.h"
#include "platform/scene/GameObject.h"
#include "player/GoldItemBehaviour.h"
#include "player/PathHighlight.h"
#include "player/PlayerController.h"
#include "playfield/CellBehaviour.h"
#include "playfield/EnvironmentBehaviour.h"
#include "playfield/MineBehaviour.h"
#include "playfield/RailsBehaviour.h"

namespace railslide::content {

using namespace platform;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Eases in and out over t from 0 to 1 with no speed at either end: 0.25 gives 0.16, 0.5 gives 0.5.
float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }
// Runs from 0 to 1 but overshoots on the way: it peaks near 1.1 at about t = 0.58 and then settles
// back, which gives the pop its bounce.
float EaseOutBack(float t) {
    const float s = 1.7f;
    const float u = t - 1.0f;
    return 1.0f + u * u * ((s + 1.0f) * u + s);
}

// Moves the object one unit along direction from wherever it stood when the clip began, so slides
// can follow one another without returning to an origin.
AnimationClip Slide(Vec3 direction) {
    AnimationClip clip;
    clip.name = "slide";
    clip.duration = SlideSeconds;
    clip.sample = [direction](GameObject& o, float t, const AnimationPose& start) {
        o.transform.SetLocalPosition(start.localPosition + direction * SmoothStep(t));
    };
    // Timed at the full duration, so the cell hears of the move when the slide is over. An object
    // without a CellBehaviour just slides.
    clip.events.push_back({SlideSeconds, [](GameObject& o) {
                               if (auto* cell = o.GetComponent<CellBehaviour>()) cell->OnMovementComplete();
                           }});
    return clip;
}

// A little hop of the whole tile when the road is done.
AnimationClip Hop(float height, float duration) {
    // Height is written outright rather than added to the starting y, so the tile must rest at
    // local y = 0. With a height of 0.12 it is 0.12 up halfway and back at 0 at the end; x and z
    // are kept.
    AnimationClip clip;
    clip.name = "final";
    clip.duration = duration;
    clip.sample = [height](GameObject& o, float t, const AnimationPose& start) {
        Vec3 p = start.localPosition;
        p.y = height * std::sin(Pi * t);
        o.transform.SetLocalPosition(p);
    };
    return clip;
}

// Grows from nothing (appear) or shrinks to nothing (hide), on the object itself.
AnimationClip Pop(bool appear, float duration) {
    // Writes an absolute, uniform scale and ignores the starting pose, so an object that uses it
    // must have a full size of 1 on every axis.
    AnimationClip clip;
    clip.name = appear ? "appear" : "hide";
    clip.duration = duration;
    clip.sample = [appear](GameObject& o, float t, const AnimationPose&) {
        const float s = appear ? EaseOutBack(t) : 1.0f - SmoothStep(t);
        o.transform.SetLocalScale(Vec3(s));
    };
    return clip;
}

// Clips on a model child leave the root's pose alone, so a bar riding in the cart or a marker
// standing on its spot keeps its place whatever the clip did.
AnimationClip OnChild(const char* child, float duration, std::function<void(Transform&, float)> pose) {
    // The child is looked up at each sample, so a clip may be added before its model exists, and a
    // missing child is skipped. Only the pointer to the name is captured, so pass a string literal
    // or text that outlives the clip.
    AnimationClip clip;
    clip.name = child;
    clip.duration = duration;
    clip.sample = [child, pose = std::move(pose)](GameObject& o, float t, const AnimationPose&) {
        if (Transform* c = o.transform.Find(child)) pose(*c, t);
    };
    return clip;
}

// The name matters beyond display: OnChild finds the model by it, so renaming a child silently
// stops its clips.
GameObject& Model(GameObject& parent, const char* name, const char* mesh, Material* material, Vec3 at = Vec3(0.0f)) {
    GameObject& model = GameObject::Create(name, &parent.transform);
    model.AddComponent<MeshRenderer>(mesh, material);
    model.transform.SetLocalPosition(at);
    return model;
}

void AddAppearHide(Animator& animator, float appear, float hide) {
    animator.AddClip("Appear", Pop(true, appear));
    animator.AddClip("Hide", Pop(false, hide));
}

// A rail object: one child per piece, all hidden until the playfield picks one.
void BuildRails(GameObject& root, const PlayfieldMaterials& m, bool withRoadBed) {
    AddAppearHide(root.AddComponent<Animator>(), 0.25f, 0.25f);
    RailsBehaviour& rails = root.AddComponent<RailsBehaviour>();
    const auto piece = [&](const char* name, const char* mesh, const char* bed) {
        GameObject& p = Model(root, name, mesh, m.painted);
        // The bed is a child of its piece, so it shows and hides with it. The crossings pass no
        // bed and get none even when withRoadBed is set.
        if (withRoadBed && bed) Model(p, "RoadBed", bed, m.painted);
        p.SetActive(false);
        return &p;
    };
    rails.cross3Ref = piece("Cross3", "RailCross3", nullptr);
    rails.cross4Ref = piece("Cross4", "RailCross4", nullptr);
    rails.straightRef = piece("Straight", "RailStraight", "RoadBedStraight");
    rails.turnRef = piece("Turn", "RailTurn", "RoadBedTurn");
}

}  // namespace

// Needs a current runtime. The pointers lead into that runtime's library, so they must not be used
// after it is gone.
PlayfieldMaterials PlayfieldMaterials::Get() {
    MaterialLibrary& library = Runtime::Current().materials;
    PlayfieldMaterials m;
    m.ground = &library.Get("Ground");
    m.pathCell = &library.Get("PathCell");
    m.staticCell = &library.Get("StaticCell");
    m.invisibleCell = &library.Get("InvisibleCell");
    m.fixedCell = &library.Get("FixedCell");
    m.gapWell = &library.Get("GapWell");
    m.painted = &library.Get("Painted");
    m.pathMarker = &library.Get("PathMarker");
    return m;
}

Template GameTemplates::Cell(const PlayfieldMaterials& m) {
    return Template("Cell", [m](GameObject& root) {
        Animator& animator = root.AddComponent<Animator>();
        // The grid lies flat in x and z with y as height, so up and down on the board are +z and
        // -z.
        animator.AddClip("MoveLeft", Slide(Vec3(-1.0f, 0.0f, 0.0f)));
        animator.AddClip("MoveRight", Slide(Vec3(1.0f, 0.0f, 0.0f)));
        animator.AddClip("MoveUp", Slide(Vec3(0.0f, 0.0f, 1.0f)));
        animator.AddClip("MoveDown", Slide(Vec3(0.0f, 0.0f, -1.0f)));
        animator.AddClip("Final", Hop(0.12f, 0.4f));
        CellBehaviour& cell = root.AddComponent<CellBehaviour>();
        // A new cell looks like a sliding tile: path material, with the well, the bolts and every
        // rail piece hidden.
        cell.meshRenderer = Model(root, "Tile", "Tile", m.pathCell).GetComponent<MeshRenderer>();
        // The gap is a hole: a dark floor well below the tile tops, walled by the neighbours.
        GameObject& well = Model(root, "Well", "Slab", m.gapWell, Vec3(0.0f, -0.34f, 0.0f));
        well.transform.SetLocalScale(Vec3(1.0f, 0.16f, 1.0f));
        well.SetActive(false);
        cell.wellObject = &well;
        // A fixed tile is bolted down at its corners.
        GameObject& bolts = Model(root, "Bolts", "Bolts", m.painted);
        bolts.SetActive(false);
        cell.boltsObject = &bolts;
        // The rails sit on a child with an Animator of its own, so their Appear and Hide scale the
        // rails and leave the tile at full size.
        GameObject& rails = GameObject::Create("Rails", &root.transform);
        BuildRails(rails, m, false);
        cell.railsBehaviourRef = rails.GetComponent<RailsBehaviour>();
        // The ground look of a cell uses the staticCell material, not the one on the ground slabs.
        cell.groundMaterial = m.staticCell;
        cell.fixedMaterial = m.fixedCell;
        cell.pathMaterial = m.pathCell;
        cell.invisibleMaterial = m.invisibleCell;
    });
}

Template GameTemplates::Rails(const PlayfieldMaterials& m) {
    return Template("Rails", [m](GameObject& root) { BuildRails(root, m, true); });
}

Template GameTemplates::GoldItem(const PlayfieldMaterials& m) {
    return Template("GoldItem", [m](GameObject& root) {
        Animator& animator = root.AddComponent<Animator>();
        animator.AddClip("Collect", OnChild("Model", 0.3f, [](Transform& model, float t) {
                             model.SetLocalPosition(Vec3(0.0f, 0.35f * std::sin(Pi * t), 0.0f));
                         }));
        // The squared sine gives two swells in one clip, up to 1.35 at t = 0.25 and 0.75. It never
        // goes below 1, so the bar doesn't shrink between them.
        animator.AddClip("Highlight", OnChild("Model", 0.6f, [](Transform& model, float t) {
                             model.SetLocalScale(Vec3(1.0f + 0.35f * std::sin(2.0f * Pi * t) * std::sin(2.0f * Pi * t)));
                         }));
        // Ignores t and puts the scale back to 1, so a highlight stopped in mid-swell doesn't
        // leave the bar enlarged.
        animator.AddClip("HighlightEnd", OnChild("Model", 0.05f, [](Transform& model, float) {
                             model.SetLocalScale(Vec3(1.0f));
                         }));
        // Picked up, it rides on the floor of the cart's bucket, heaped with the load.
        root.AddComponent<GoldItemBehaviour>().seatHeight = 0.2f;
        root.AddComponent<Collider>(0.3f, true);
        Model(root, "Model", "GoldBar", m.painted);
    });
}

Template GameTemplates::Mine(const PlayfieldMaterials& m) {
    return Template("Mine", [m](GameObject& root) {
        AddAppearHide(root.AddComponent<Animator>(), 0.35f, 0.35f);
        root.AddComponent<MineBehaviour>();
        Model(root, "Model", "Mine", m.painted);
        // Starts at zero size, so the mine can't be seen until Appear scales the root up. The
        // model keeps its own scale of 1 beneath it.
        root.transform.SetLocalScale(Vec3(0.0f));
    });
}

Template GameTemplates::Environment(const PlayfieldMaterials& m) {
    return Template("Environment", [m](GameObject& root) {
        AddAppearHide(root.AddComponent<Animator>(), 0.35f, 0.3f);
        root.AddComponent<EnvironmentBehaviour>();
        // The open ground lies half a unit below the tiles.
        Model(root, "Model", "Tree", m.painted, Vec3(0.0f, -0.5f, 0.0f));
        root.transform.SetLocalScale(Vec3(0.0f));
    });
}

Template GameTemplates::StaticCellEnvironment(const PlayfieldMaterials& m) {
    return Template("StaticCellEnvironment", [m](GameObject& root) {
        AddAppearHide(root.AddComponent<Animator>(), 0.35f, 0.3f);
        root.AddComponent<EnvironmentBehaviour>();
        Model(root, "Model", "Rock", m.painted);
        // Hidden inside the tile of a fixed cell; on open ground it is the block the rock sits on.
        GameObject& block = Model(root, "Block", "Tile", m.staticCell, Vec3(0.0f, -0.002f, 0.0f));
        // Pulled in by 0.005 on each side of a one-unit tile and set slightly lower, so its faces
        // don't coincide with those of the fixed cell's tile and flicker.
        block.transform.SetLocalScale(Vec3(0.99f, 1.0f, 0.99f));
        root.transform.SetLocalScale(Vec3(0.0f));
    });
}

Template GameTemplates::PathMarker(const PlayfieldMaterials& m) {
    return Template("PathMarker", [m](GameObject& root) {
        root.tag = "PathHighlight";
        // Only the model sinks, by 0.08, and it stays down when the clip ends. The root and its
        // collider don't move.
        root.AddComponent<Animator>().AddClip("ToLowPosition", OnChild("Model", 0.2f, [](Transform& model, float t) {
            model.SetLocalPosition(Vec3(0.0f, -0.08f * SmoothStep(t), 0.0f));
        }));
        root.AddComponent<Collider>(0.2f, true);
        GameObject& model = Model(root, "Model", "PathMarker", m.pathMarker);
        root.AddComponent<PathHighlight>().renderers.push_back(model.GetComponent<MeshRenderer>());
    });
}

Template GameTemplates::Cart() {
    return Template("Player", [](GameObject& root) {
        root.tag = "Player";
        Animator& animator = root.AddComponent<Animator>();
        // Down into the mine over the last stretch and the stay; up again while it waits.
        animator.AddClip("EnterMine", OnChild("Graphics", 0.6f, [](Transform& g, float t) {
                             const float s = SmoothStep(t);
                             g.SetLocalPosition(Vec3(0.0f, -0.6f * s, 0.0f));
                             g.SetLocalScale(Vec3(1.0f - 0.6f * s));
                         }));
        // Plays the same path backwards in half the time. Its first pose is the last one of
        // EnterMine, so the two join smoothly when that clip has run to its end.
        animator.AddClip("ExitMine", OnChild("Graphics", 0.3f, [](Transform& g, float t) {
                             const float s = 1.0f - SmoothStep(t);
                             g.SetLocalPosition(Vec3(0.0f, -0.6f * s, 0.0f));
                             g.SetLocalScale(Vec3(1.0f - 0.6f * s));
                         }));
        PlayerController& player = root.AddComponent<PlayerController>();
        player.movementSpeed = 2.5f;
        // An empty holder with no mesh of its own here. The mine clips find it by the name
        // "Graphics", and the controller uses the pointer, so both must refer to this one object.
        player.graphicsHolderTransform = &GameObject::Create("Graphics", &root.transform).transform;
        root.AddComponent<Collider>(0.3f, true);
    });
}

// The mesh name also names the template. It is captured as a bare pointer, so the text must live
// as long as the template does.
Template GameTemplates::CartSkin(const char* mesh) {
    // Skins outlive any one runtime in the catalogue, so the material is looked up when worn.
    return Template(mesh, [mesh](GameObject& root) {
        root.AddComponent<MeshRenderer>(mesh, PlayfieldMaterials::Get().painted);
    });
}

}  // namespace railslide::content
