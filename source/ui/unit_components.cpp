// Incomplete: the unit components arrive with their own work; until then the unit view picture
// keeps its size and draws nothing.
#include "ui/unit_components.h"

#include "model/stand_in_calls.h"

UnitViewNewComponent::UnitViewNewComponent(int alignment, int viewIndex)
    : BaseButtonComponent(false, "UnitViewNewComponent"), viewIndex(viewIndex)
{
    this->alignment = alignment;
    scaled = true;
    setPreferredSize(40, 40);
}

UnitViewNewComponent::UnitViewNewComponent(int id, int alignment, int viewIndex, int pictureOffsetX,
                                           int pictureOffsetY)
    : BaseButtonComponent(false, "UnitViewNewComponent"),
      viewIndex(viewIndex),
      pictureOffsetX(pictureOffsetX),
      pictureOffsetY(pictureOffsetY)
{
    this->id = id;
    this->alignment = alignment;
    setPreferredSize(40, 40);
}

void UnitViewNewComponent::draw(int, int, int) { noteStandInCall("UnitViewNewComponent::draw"); }
