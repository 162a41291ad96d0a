/*
 * Turns the engine's scene state into lists of drawing operations and into a JSON text. A frame's
 * list is built at the first ask after a step and kept until the next one; its order is the paint
 * order, back to front. The listing of possible pictures goes through the same helpers as the
 * frame, so both give a picture the same key, path and colour seed. Building a frame calls script
 * listeners, which can add to the list being built, while the picture listing and the dump take
 * the engine as const and call none.
 */
#include "engine/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/Engine.h"

namespace mw {

namespace {
std::string jsonEscape(const std::string& s) {
    std::string o;
    // Read as unsigned, bytes from 0x80 up stay above the control range and pass through, so UTF-8
    // text survives; as signed chars they would be negative and be escaped wrongly.
    for (unsigned char c : s) {
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += static_cast<char>(c);
                }
        }
    }
    return o;
}

std::string jsonValue(const Value& v) {
    switch (v.kind()) {
        case ValueKind::None:
        case ValueKind::Null: return "null";
        case ValueKind::Bool: return v.truthy() ? "true" : "false";
        case ValueKind::Int:
        // JSON has no infinity or NaN, so such a number is written as null to keep the dump
        // parseable.
        case ValueKind::Number: return std::isfinite(v.numeric()) ? v.text() : "null";
        case ValueKind::List: {
            std::string s = "[";
            bool first = true;
            for (const auto& e : *v.list()) {
                if (!first) s += ",";
                first = false;
                s += jsonValue(e);
            }
            return s + "]";
        }
        default: return "\"" + jsonEscape(v.text()) + "\"";
    }
}

std::string stripAssetsPrefix(const std::string& p) {
    const std::string pre = "assets/";
    // Searching backwards from position 0 can match only at the start: "assets/a.png" becomes
    // "a.png", but "x/assets/a.png" stays whole.
    return p.rfind(pre, 0) == 0 ? p.substr(pre.size()) : p;
}

// The image of a catalogue key ("160-0.png"), or where it would be under `fallback`.
void setImage(DrawOp& op, const AssetMap& assets, const std::string& key, const std::string& fallback) {
    op.kind = DrawOp::Kind::Image;
    op.key = key;
    const AssetEntry* e = assets.find(key);
    // A key that is not in the catalogue still gets a path: "160-0.png" with fallback "sprite"
    // gives "graphics/1x/sprite-160-0.png".
    op.path = e ? stripAssetsPrefix(e->path) : "graphics/1x/" + fallback + "-" + key;
}

// The size is the scene's, not the picture's, and the position is left at its default; build moves
// it by the camera.
DrawOp backdropOp(const SceneDef& sd, const AssetMap& assets) {
    DrawOp op;
    setImage(op, assets, std::to_string(sd.background) + "-0.png", "background");
    op.label = sd.label;
    op.colorSeed = sd.background;
    op.w = sd.width;
    op.h = sd.height;
    return op;
}

// Strip `strip` of an actor of `type`, as large as the actor, at 0, 0.
DrawOp stripOp(const ActorType& type, int strip, const AssetMap& assets) {
    DrawOp op;
    // A negative sprite means the type's own id names its images. The colour seed below is the
    // type's id in either case, so two types sharing a sprite keep different seeds.
    const int sprite = type.sprite >= 0 ? type.sprite : type.id;
    setImage(op, assets, std::to_string(sprite) + "-" + std::to_string(strip) + ".png", "sprite");
    op.colorSeed = type.id;
    op.look = type.look;
    return op;
}
}  // namespace

// ---------------------------------------------------------------- drawing

const DrawList& FrameBuilder::lastFrame(Engine& e) {
    // Marked as drawn only after build returns, so a build that throws is tried again at the next
    // ask. The returned reference is to last_, whose contents the next build replaces.
    if (!drawn_) {
        last_ = build(e);
        drawn_ = true;
    }
    return last_;
}

DrawList FrameBuilder::build(Engine& e) {
    DrawList out;
    const SceneState& scene = e.scene_;
    const double sx = scene.camera.scrollX, sy = scene.camera.scrollY;
    auto sceneIt = e.data_.scenes.find(scene.id);
    // A scene without data, or with a negative background, gets no backdrop; its actors are drawn
    // all the same.
    if (sceneIt != e.data_.scenes.end() && sceneIt->second.background >= 0) {
        DrawOp op = backdropOp(sceneIt->second, e.assets_);
        op.x = -sx;
        op.y = -sy;
        out.push_back(std::move(op));
    }
    auto drawActor = [&](Actor& a, bool screen) {
        // Hiding an actor also silences its drawing listeners, not just its picture.
        if (!a.drawing_) return;
        int strip = 0;
        const auto& anims = a.type_->animations;
        // The strip is the index of the current animation's name: with "idle" and "run", "run"
        // gives 1. An unknown name leaves strip 0, and of equal names the last wins.
        for (size_t i = 0; i < anims.size(); ++i)
            if (anims[i] == a.animation_) strip = static_cast<int>(i);
        DrawOp op = stripOp(*a.type_, strip, e.assets_);
        op.label = a.label_;
        op.x = screen ? a.x_ : a.x_ - sx;
        op.y = screen ? a.y_ : a.y_ - sy;
        op.w = a.w_;
        op.h = a.h_;
        op.scaleX = a.scaleX_;
        op.scaleY = a.scaleY_;
        op.angle = a.angle_;
        op.alpha = a.alpha_;
        // Kept apart because op is moved into the list before the listeners need its position.
        const double ox = op.x, oy = op.y;
        out.push_back(std::move(op));
        if (!a.drawing_listeners_.empty()) {
            // The listeners draw into the same list right after the actor's picture, so their work
            // lies over this actor and under the ones drawn later.
            G g(out);
            g.setOrigin(ox, oy);
            e.boundary().callAll(a.drawing_listeners_, g, ox, oy);
        }
    };
    std::vector<Actor*> layered, anchored;
    for (auto& a : scene.actors) {
        if (!a->alive_) continue;
        (a->anchored_ ? anchored : layered).push_back(a.get());
    }
    // Back is 2 and Front is 0, so the greater layer sorts first and is painted under the others.
    // Within a layer a lower order_ comes first, and the stable sort leaves equal ones in the
    // scene's order.
    std::stable_sort(layered.begin(), layered.end(), [](const Actor* l, const Actor* r) {
        if (l->layer_ != r->layer_) return static_cast<int>(l->layer_) > static_cast<int>(r->layer_);  // back first
        return l->order_ < r->order_;
    });
    // Anchored actors are sorted by order_ alone; their layer has no say.
    std::stable_sort(anchored.begin(), anchored.end(), [](const Actor* l, const Actor* r) { return l->order_ < r->order_; });
    for (auto* a : layered) drawActor(*a, false);
    for (const auto& [n, r] : scene.regions) {
        // Only a live region that has both a mouse-over listener and a label gets a hint.
        if (!r->alive_ || r->mouseOver_.empty() || r->label_.empty()) continue;
        DrawOp op;
        op.kind = DrawOp::Kind::Hint;
        op.label = r->label_;
        op.x = r->x_ - sx;
        op.y = r->y_ - sy;
        op.w = r->w_;
        op.h = r->h_;
        // Hints wholly off the screen are dropped, edges included: with a screen 480 wide, one at
        // x 480 goes, and so does one at x -30 that is 30 wide. The test uses sizes from before
        // the zoom.
        if (op.x >= scene.screenW || op.y >= scene.screenH || op.x + op.w <= 0 || op.y + op.h <= 0) continue;
        out.push_back(std::move(op));
    }
    // Drawn after the hints so that they lie on top, and at their own coordinates, without the
    // camera's scroll.
    for (auto* a : anchored) drawActor(*a, true);
    const double zoom = scene.zoom;
    // Everything listed so far is scaled, anchored actors and their listeners' drawing too. At
    // zoom 2, an operation at x 30 and 32 wide moves to 60 and becomes 64 wide; scaleX stays,
    // since the width already carries the zoom.
    if (zoom != 1) {
        // the zoomed view: the smaller screen rectangle is stretched over the stage
        for (auto& op : out) {
            op.x *= zoom;
            op.y *= zoom;
            op.w *= zoom;
            op.h *= zoom;
            if (op.kind == DrawOp::Kind::Text) op.size *= zoom;
        }
    }
    // Run after the zoom loop, so what the scene's listeners draw is not scaled by it.
    if (!scene.drawing.empty()) {
        G g(out);
        g.font = -1;  // the engine's default font before the scene's drawing listeners
        e.boundary().callAll(scene.drawing, g, 0.0, 0.0);
    }
    double fa = e.fadeAlpha();
    // Added last so that the fade covers all the rest, the scene's own drawing included.
    if (fa > 0) {
        DrawOp op;
        op.kind = DrawOp::Kind::Rect;
        op.w = scene.screenW;
        op.h = scene.screenH;
        op.color = 0x000000ff;
        op.alpha = fa;
        out.push_back(std::move(op));
    }
    return out;
}

DrawList FrameBuilder::scenePictures(const Engine& e) {
    DrawList out;
    const SceneState& scene = e.scene_;
    const GameData& data = e.data_;
    auto sceneIt = data.scenes.find(scene.id);
    // An unknown scene gives an empty list, without even the fonts.
    if (sceneIt == data.scenes.end()) return out;
    const SceneDef& def = sceneIt->second;
    if (def.background >= 0) out.push_back(backdropOp(def, e.assets_));
    // each strip, with the label and size it shows in: the placeholders' pictures depend on both
    auto addType = [&](const ActorType& type, const std::string& label, double w, double h, double scaleX,
                       double scaleY, double alpha) {
        // At least one round, because a type without animations is still drawn with strip 0 in
        // build.
        for (int strip = 0; strip < static_cast<int>(std::max<size_t>(1, type.animations.size())); ++strip) {
            DrawOp op = stripOp(type, strip, e.assets_);
            op.label = label;
            op.w = w;
            op.h = h;
            op.scaleX = scaleX;
            op.scaleY = scaleY;
            op.alpha = alpha;
            out.push_back(op);
        }
    };
    // the types a behaviour creates are named by its actor-type attributes
    std::set<int> created = scene.typesToCreate;
    auto namedTypes = [&](const std::vector<AttachedBehavior>& behaviours) {
        for (const auto& ab : behaviours) {
            const BehaviorDef* bd = data.behaviorByName(ab.name);
            if (!bd) continue;
            for (const auto& [name, text] : ab.attributes) {
                const BehaviorAttrDecl* decl = bd->findAttr(name);
                // Text that is not a number becomes 0 here; an id without a type is passed over
                // when the set is walked below.
                if (decl && decl->kind == AttrKind::ActorType) created.insert(std::atoi(text.c_str()));
            }
        }
    };
    namedTypes(def.behaviors);
    // The placements are read from the scene's data, so an actor that has since died still
    // contributes the types its behaviours name.
    for (const auto& p : def.actors) namedTypes(p.behaviors);
    for (const auto& a : scene.actors) {
        if (!a->alive_) continue;
        namedTypes(a->type_->behaviors);
        addType(*a->type_, a->label_, a->w_, a->h_, a->scaleX_, a->scaleY_, 1.0);
        // A see-through actor is listed at full alpha and at its present one: with three
        // animations and alpha 0.5 it adds six operations.
        if (a->alpha_ != 1.0) addType(*a->type_, a->label_, a->w_, a->h_, a->scaleX_, a->scaleY_, a->alpha_);
    }
    for (int id : created) {
        auto t = data.actorTypes.find(id);
        if (t != data.actorTypes.end()) addType(*t->second, t->second->label, t->second->width, t->second->height, 1, 1, 1);
    }
    for (const auto& [n, r] : scene.regions) {
        // Unlike in build, neither a mouse-over listener nor a place on the screen is asked for,
        // so hints that are not showing now are listed too.
        if (!r->alive_ || r->label_.empty()) continue;
        DrawOp op;
        op.kind = DrawOp::Kind::Hint;
        op.label = r->label_;
        op.w = r->w_;
        op.h = r->h_;
        out.push_back(std::move(op));
    }
    for (const auto& [id, font] : data.fonts) {
        DrawOp op;
        op.kind = DrawOp::Kind::Text;
        op.font = id;
        out.push_back(std::move(op));
    }
    return out;
}

// ---------------------------------------------------------------- state dump

std::string FrameBuilder::dumpJson(const Engine& e) {
    const SceneState& scene = e.scene_;
    const auto pending = e.switch_.target();
    std::ostringstream o;
    o << "{\"scene\":" << scene.id << ",\"name\":\"" << jsonEscape(e.currentSceneName()) << "\"";
    o << ",\"timeMs\":" << e.timeMs() << ",\"paused\":" << (scene.paused ? "true" : "false");
    o << ",\"transition\":\"" << e.switch_.phaseName() << "\"";
    // No pending switch is written as null, so the field is there in every dump.
    o << ",\"pendingSwitch\":" << (pending ? std::to_string(*pending) : std::string("null"));
    // The scroll goes through the stream's default format of six significant digits, so 1234.567
    // shows as 1234.57; actor and region positions go through formatNumber instead.
    o << ",\"camera\":{\"x\":" << scene.camera.scrollX << ",\"y\":" << scene.camera.scrollY << "}";
    o << ",\"attributes\":{";
    bool first = true;
    for (const auto& [k, v] : e.attributes_) {
        if (!first) o << ",";
        first = false;
        o << "\"" << jsonEscape(k) << "\":" << jsonValue(v);
    }
    o << "},\"actors\":[";
    // Set again before each array, so that its first written element gets no comma even when dead
    // entries were skipped before it.
    first = true;
    for (const auto& a : scene.actors) {
        if (!a->alive_) continue;
        if (!first) o << ",";
        first = false;
        o << "{\"n\":" << a->number_ << ",\"type\":" << a->type_->id << ",\"label\":\"" << jsonEscape(a->label_)
          << "\",\"x\":" << formatNumber(a->x_) << ",\"y\":" << formatNumber(a->y_)
          << ",\"vx\":" << formatNumber(a->vx_) << ",\"vy\":" << formatNumber(a->vy_)
          << ",\"scaleX\":" << formatNumber(a->scaleX_) << ",\"scaleY\":" << formatNumber(a->scaleY_)
          << ",\"animation\":\"" << jsonEscape(a->animation_) << "\",\"drawing\":" << (a->drawing_ ? "true" : "false")
          << ",\"anchored\":" << (a->anchored_ ? "true" : "false") << "}";
    }
    o << "],\"regions\":[";
    first = true;
    for (const auto& [n, r] : scene.regions) {
        if (!r->alive_) continue;  // removed from the scene
        if (!first) o << ",";
        first = false;
        o << "{\"n\":" << n << ",\"x\":" << formatNumber(r->x_) << ",\"y\":" << formatNumber(r->y_) << "}";
    }
    o << "],\"channels\":[";
    first = true;
    for (int i = 0; i < Channels::kCount; ++i) {
        const auto& c = e.channels_.channel(i);
        // A channel with no sound and volume 1 is left out. One without a sound at volume 0.5 is
        // listed, with "sound":null.
        if (!c.sound && c.volume == 1) continue;
        if (!first) o << ",";
        first = false;
        o << "{\"channel\":" << i << ",\"sound\":" << (c.sound ? std::to_string(c.sound->id) : std::string("null"))
          << ",\"loop\":" << (c.loop ? "true" : "false") << ",\"volume\":" << formatNumber(c.volume)
          << ",\"level\":" << formatNumber(c.level) << "}";
    }
    o << "]}";
    return o.str();
}

}  // namespace mw
