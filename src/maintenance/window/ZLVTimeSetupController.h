#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QTime>

#include <memory>
#include <optional>

namespace Ui { class ZLVTimeSetupController; }

// The time setup window: the user picks a date and a time, and the window writes them as the
// camera's timeset.cfg, straight onto the card that already holds one, or into a file the user
// names when no card does. It is not modal; the main window keeps it as its last dialog.
class ZLVTimeSetupController : public QDialog {
    Q_OBJECT
public:
    // How long the "today" box shows its tick before it is a button again.
    static constexpr int kTodayReleaseMs = 200;

    explicit ZLVTimeSetupController(QWidget* parent = nullptr);
    ~ZLVTimeSetupController() override;

    // Looks for a card holding timeset.cfg, shows the current date and time and centres the window.
    void windowDidLoad();

    // The card's timeset.cfg found when the window opened; none when no card held one.
    const std::optional<QString>& settingFilePath() const { return m_SettingFilePath; }
    QDate selectedDate() const { return m_selectedDate; }
    QTime selectedTime() const { return m_selectedTime; }

    // Writes the chosen moment to the card's file, or asks for a file first when there is no card.
    void onSaveConfigFile();
    void onCloseCmd();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void awakeFromNib();
    void onInitDIalog();
    void loadSettingFile();
    void daySelectedFromPicker();
    void timeSelectedFromPicker(const QTime& time);
    void timeSelectedFromClickTimePicker(const QTime& time);
    void nowDayChecked();
    void showSelectedDate();
    void showTodayTitle();
    void openSavePanel();
    void saveTo(const QString& path);
    // Empty on success, else what went wrong.
    QString doWriteConfigFile(const QString& path) const;

    std::unique_ptr<Ui::ZLVTimeSetupController> m_ui;
    std::optional<QString> m_SettingFilePath;
    QDate m_selectedDate;
    QTime m_selectedTime;
};
