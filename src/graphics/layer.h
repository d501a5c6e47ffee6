// Layers: the off-screen pictures that the compositor blends, bottom first, into what the screen shows.
//
// A layer owns its pixels and is owned in one of two ways. A lasting layer belongs to whoever holds its LayerPtr; it
// leaves the list when it is destroyed, and may outlive the list. A one-shot layer belongs to the list, which frees it
// after the flush that shows it. A one-shot layer may instead show a part of a picture that lasts as long as the
// screen, such as the background or a cached image, which spares it a copy.
#pragma once

#include "graphics/blend.h"
#include "graphics/image.h"

class Layer;
class LayerList;
using LayerPtr = std::unique_ptr<Layer>;

enum LayerEvent { LAYER_EVENT_DRAWN, LAYER_EVENT_FLUSHED };

// Tells a visible layer that it has been blended into the compose buffer, or sent to the screen. It may change the
// layer, but must neither destroy nor reorder any.
using LayerCallback = void (*)(Layer& layer, LayerEvent event);

// For a layer that is to show only in those drawing passes in which its owner makes it visible.
void HideLayerOnFlush(Layer& layer, LayerEvent event);

class Layer {
public:
    Layer() = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    ~Layer() { Unlink(); }

    // On the screen. What lies off the screen is not drawn.
    Rect Area() const { return Rect::At(Position, Picture().Extent()); }
    // What is blended: its own pixels, or the part of the picture that it shows.
    ConstSurface Picture() const { return Shown != nullptr ? Shown->View().Crop(ShownPart) : Pixels.View(); }

    // Takes over the pixels, and blends them by their alpha if they have one.
    void SetImage(ImageRecord image);

    bool IsListed() const { return List != nullptr; }
    void Unlink();

    Point Position;
    PixelBuffer Pixels;
    bool Visible = true;
    BlendMode Blend;
    LayerCallback Callback = nullptr;

private:
    friend class LayerList;

    friend Result<LayerPtr> CreateLayerShowing(Point position, const PixelBuffer& picture, Rect part,
                                               const BlendMode& blend);

    const PixelBuffer* Shown = nullptr;
    Rect ShownPart;
    LayerList* List = nullptr;
    Layer* Below = nullptr;
    Layer* Above = nullptr;
    bool OneShot = false;
};

// By its alpha if it has one, else by the colour key.
inline BlendMode BlendModeOf(const ImageRecord& image) {
    return image.HasAlpha ? BLEND_PER_PIXEL : BLEND_KEYED;
}

// A visible layer that is not in the list yet. Its pixels are transparent; an empty area gives it none.
Result<LayerPtr> CreateLayer(Rect area = {}, const BlendMode& blend = BLEND_KEYED);
Result<LayerPtr> CreateLayer(Point position, PixelBuffer pixels, const BlendMode& blend);
// A layer of no pixels of its own that shows the part of `picture`, which has to last as long as the screen, and is
// read when the layer is blended. It is for a one-shot layer alone, since the screen may end before a lasting layer
// does.
Result<LayerPtr> CreateLayerShowing(Point position, const PixelBuffer& picture, Rect part, const BlendMode& blend);

class LayerList {
public:
    LayerList() = default;
    LayerList(const LayerList&) = delete;
    LayerList& operator=(const LayerList&) = delete;
    ~LayerList();

    // Makes the layer the top one, whether it is in the list already or not.
    void Raise(Layer& layer);
    void AddOneShot(LayerPtr layer);
    void Remove(Layer& layer);

    // Tells the layer that it has been flushed, which is the end of a one-shot layer.
    static void FinishFlush(Layer& layer);

    // Bottom first. `visit` may finish the layer that it is given.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (Layer* layer = Bottom; layer != nullptr;) {
            visit(*std::exchange(layer, layer->Above));
        }
    }

private:
    Layer* Bottom = nullptr;
    Layer* Top = nullptr;
};

// These act on the list of the graphic screen, and show nothing while there is none. AddLayer and RaiseLayer both leave
// the layer on top and listed once.
void AddLayer(Layer& layer);
void RaiseLayer(Layer& layer);
// Accepts an empty handle.
void AddOneShotLayer(LayerPtr layer);
