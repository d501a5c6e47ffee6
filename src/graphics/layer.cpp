/*
 * Keeps layers in a doubly linked list that runs through the layers themselves, and creates the
 * layers that go into it. Raising puts a layer on top. A one-shot layer is released from its
 * handle into the list and deleted after its flush or with the list, while other layers are merely
 * unlinked.
 */
#include "graphics/layer.h"

#include "graphics/graphic_screen_context.h"

void HideLayerOnFlush(Layer& layer, LayerEvent event) {
    if (event == LAYER_EVENT_FLUSHED) {
        layer.Visible = false;
    }
}

void Layer::SetImage(ImageRecord image) {
    Pixels = std::move(image.Pixels);
    Blend.PerPixelAlpha = image.HasAlpha;
}

void Layer::Unlink() {
    if (List != nullptr) {
        List->Remove(*this);
    }
}

Result<LayerPtr> CreateLayer(Rect area, const BlendMode& blend) {
    return CreateLayer(area.Origin(), TRY(AllocatePixels(area.Extent())), blend);
}

Result<LayerPtr> CreateLayer(Point position, PixelBuffer pixels, const BlendMode& blend) {
    auto layer = TRY(TryMake<Layer>());
    layer->Position = position;
    layer->Pixels = std::move(pixels);
    layer->Blend = blend;
    return layer;
}

Result<LayerPtr> CreateLayerShowing(Point position, const PixelBuffer& picture, Rect part, const BlendMode& blend) {
    const Rect visible = part.Intersection(picture.Bounds());
    // The layer moves by what was cut off at the left and top: a part starting at x = -10 is
    // cropped to 0, so the layer stands 10 pixels further right.
    auto layer = TRY(CreateLayer(position + (visible.Origin() - part.Origin()), PixelBuffer{}, blend));
    layer->Shown = &picture;
    layer->ShownPart = visible;
    return layer;
}

LayerList::~LayerList() {
    ForEach([this](Layer& layer) {
        // Unlinking comes before the deletion. A lasting layer is left with a null List, so its
        // own destructor later does not touch this list.
        Remove(layer);
        if (layer.OneShot) {
            delete &layer;
        }
    });
}

void LayerList::Raise(Layer& layer) {
    // Must come before Top is read: a layer that is already on top would otherwise become its own
    // neighbour.
    layer.Unlink();
    layer.List = this;
    layer.Below = Top;
    (Top != nullptr ? Top->Above : Bottom) = &layer;
    Top = &layer;
}

void LayerList::AddOneShot(LayerPtr layer) {
    layer->OneShot = true;
    layer->Visible = true;
    Raise(*layer.release());
}

// The layer must be in this list. Where it has no neighbour, Bottom or Top takes the new value
// instead.
void LayerList::Remove(Layer& layer) {
    (layer.Below != nullptr ? layer.Below->Above : Bottom) = layer.Above;
    (layer.Above != nullptr ? layer.Above->Below : Top) = layer.Below;
    layer.List = nullptr;
    layer.Below = nullptr;
    layer.Above = nullptr;
}

void LayerList::FinishFlush(Layer& layer) {
    if (layer.Callback != nullptr) {
        layer.Callback(layer, LAYER_EVENT_FLUSHED);
    }
    // The callback has had its turn, as nothing may use the layer after this. Its destructor takes
    // it off the list.
    if (layer.OneShot) {
        delete &layer;
    }
}

void AddLayer(Layer& layer) {
    RaiseLayer(layer);
}

void RaiseLayer(Layer& layer) {
    if (gGraphicScreenContext != nullptr) {
        gGraphicScreenContext->Layers.Raise(layer);
    }
}

void AddOneShotLayer(LayerPtr layer) {
    if (layer && gGraphicScreenContext != nullptr) {
        gGraphicScreenContext->Layers.AddOneShot(std::move(layer));
    }
}
