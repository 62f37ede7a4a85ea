#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QGridLayout;

// Rows x columns of checkable buttons of which at most one is chosen: the ground shared by the
// segmented control and the radio grid.
//
// The buttons form one tab stop, the chosen button (the first one while none is chosen). On a
// focused button the arrow keys move the choice to the neighbouring cell, Home and End to the first
// and the last, Enter and Space choose the focused button (Enter then goes on to the window, where
// a dialog's default button takes it); a click chooses the clicked one. Only such
// a choice of the user reaches userChose(); choosing through select() is silent.
class ZLVExclusiveButtons : public QWidget {
    Q_OBJECT
protected:
    explicit ZLVExclusiveButtons(QWidget* parent);

    // Makes rows x columns buttons through makeButton(), row-major. The buttons are kept when the
    // shape is unchanged; the choice is kept when it is still in range, else cleared.
    void setShape(int rows, int columns);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int buttonCount() const { return static_cast<int>(m_buttons.size()); }

    // One label per button in button order (missing ones are empty, extra ones are kept for a
    // larger shape). A button shows its label and takes it as its tool tip and accessible name.
    void setLabels(const QStringList& labels);
    QString label(int index) const { return m_labels.value(index); }
    // Replace a button's tool tip or accessible name until the labels are set again.
    void setButtonToolTip(int index, const QString& text);
    void setButtonAccessibleName(int index, const QString& text);

    // The chosen button, -1 for none; select() of -1 or of an index out of range clears it.
    int selectedIndex() const { return m_selected; }
    void select(int index);

    QAbstractButton* buttonAt(int index) const { return m_buttons.value(index); }
    QGridLayout* gridLayout() const { return m_grid; }

    // A new, checkable button for the index of count buttons.
    virtual QAbstractButton* makeButton(int index, int count) = 0;
    // The user chose the button at index; selectedIndex() already is index.
    virtual void userChose(int index) = 0;

    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeButtons();
    void addButtons(int count);
    void applyLabels();
    void applySelection();
    void choose(int index, Qt::FocusReason reason);
    int tabStop() const;
    // The button a navigation key moves to from index; -1 when the key does not navigate.
    int neighbour(int index, int key) const;

    QGridLayout* m_grid;
    QList<QAbstractButton*> m_buttons;
    QStringList m_labels;
    int m_rows = 0;
    int m_columns = 0;
    int m_selected = -1;
};
