// The pickers: a grid of picture buttons from which the player takes one force flag, equipment
// picture, unit size, unit colour scheme or unit type symbol. Each opener shows its picker modally
// and answers the item chosen, -1 when the picker was left without a choice, -2 for "none".
#pragma once

#include "ui/base_dialog.h"

#include <memory>
#include <string>

class BaseButtonComponent;

inline constexpr int kSelectClosed = -1;
inline constexpr int kSelectNone = -2;

class BaseSelectDialog : public BaseDialog {
public:
    // `result` is the caller's answer, -1 until an item or "none" is taken.
    BaseSelectDialog(std::shared_ptr<int> result, bool offerNone);

    void buildPanels() override;

    // The button of one grid cell; its id is the item it stands for.
    virtual BaseButtonComponent* buildItem(int row, int column) = 0;
    virtual std::string titleText() const = 0;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual int itemWidth() const = 0;
    virtual int itemHeight() const = 0;

    std::shared_ptr<int> result;
    bool offerNone;
};

class FlagSelectDialog : public BaseSelectDialog {
public:
    explicit FlagSelectDialog(std::shared_ptr<int> result) : BaseSelectDialog(std::move(result), false) {}
    int dialogId() const override { return 27; }
    BaseButtonComponent* buildItem(int row, int column) override;
    std::string titleText() const override;
    int rowCount() const override { return 10; }
    int columnCount() const override { return 13; }
    int itemWidth() const override { return 33; }
    int itemHeight() const override { return 23; }
};

class IconSelectDialog : public BaseSelectDialog {
public:
    explicit IconSelectDialog(std::shared_ptr<int> result) : BaseSelectDialog(std::move(result), false) {}
    int dialogId() const override { return 35; }
    BaseButtonComponent* buildItem(int row, int column) override;
    std::string titleText() const override;
    int rowCount() const override { return 15; }
    int columnCount() const override { return 20; }
    int itemWidth() const override { return 50; }
    int itemHeight() const override { return 20; }
};

class SizeSelectDialog : public BaseSelectDialog {
public:
    explicit SizeSelectDialog(std::shared_ptr<int> result) : BaseSelectDialog(std::move(result), false) {}
    int dialogId() const override { return 65; }
    BaseButtonComponent* buildItem(int row, int column) override;
    std::string titleText() const override;
    int rowCount() const override { return 3; }
    int columnCount() const override { return 4; }
    int itemWidth() const override { return 25; }
    int itemHeight() const override { return 25; }
};

// Numbered down the columns: the second cell of the first row is colour 5.
class ColorSelectDialog : public BaseSelectDialog {
public:
    explicit ColorSelectDialog(std::shared_ptr<int> result) : BaseSelectDialog(std::move(result), false) {}
    int dialogId() const override { return 12; }
    BaseButtonComponent* buildItem(int row, int column) override;
    std::string titleText() const override;
    int rowCount() const override { return 5; }
    int columnCount() const override { return 22; }
    int itemWidth() const override { return 25; }
    int itemHeight() const override { return 25; }
};

// Numbered down the columns, each item carrying the colour part of the icon value it was opened
// with; "none" is offered for the secondary symbol only.
class TypeIconSelectDialog : public BaseSelectDialog {
public:
    TypeIconSelectDialog(std::shared_ptr<int> result, int iconValue, bool offerNone);
    int dialogId() const override { return 68; }
    BaseButtonComponent* buildItem(int row, int column) override;
    std::string titleText() const override;
    int rowCount() const override { return 8; }
    int columnCount() const override { return 16; }
    int itemWidth() const override { return 31; }
    int itemHeight() const override { return 31; }

    int iconValue;
};

// The item a cell of each grid stands for.
int flagItemAt(int row, int column);
int colorItemAt(int row, int column);
int typeIconItemAt(int iconValue, int row, int column);

// The openers: each waits in the modal loop until its picker closes.
int selectForceFlag();
int selectEquipmentPicture();
int selectUnitSize();
int selectUnitColors();
int selectUnitSymbol(int iconValue, bool secondary);
