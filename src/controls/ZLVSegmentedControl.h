#pragma once

#include "ZLVExclusiveButtons.h"

// A row of adjacent, exclusive segments that reads as one control: one tab stop, the chosen
// segment highlighted. Left and Right (Home and End) move the choice, Enter and Space choose the
// focused segment (Enter goes on to a dialog's default button). Style sheets reach the segments as "ZLVSegmentedControl QToolButton" and tell the
// ends apart by the property "segmentPosition" ("first", "middle", "last" or "only").
class ZLVSegmentedControl : public ZLVExclusiveButtons {
    Q_OBJECT
public:
    explicit ZLVSegmentedControl(QWidget* parent = nullptr);

    // One segment per label. The choice is kept while it is still in range, else cleared. Each
    // segment's tool tip and accessible name become its label again.
    void setSegmentLabels(const QStringList& labels);
    int segmentCount() const { return buttonCount(); }
    QString labelForSegment(int index) const { return label(index); }

    // -1 for none. Setting it never emits segmentClicked; -1 or an index out of range clears it.
    int selectedSegment() const { return selectedIndex(); }
    void setSelectedSegment(int index) { select(index); }

    void setSegmentToolTip(int index, const QString& text) { setButtonToolTip(index, text); }
    void setSegmentAccessibleName(int index, const QString& text) { setButtonAccessibleName(index, text); }

signals:
    // The user chose a segment (again, when it was already chosen) with the mouse or the keyboard;
    // selectedSegment() already is index.
    void segmentClicked(int index);

protected:
    QAbstractButton* makeButton(int index, int count) override;
    void userChose(int index) override;
};
