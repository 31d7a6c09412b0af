// The base of every skinned dialog: no frame, its face a background picture, its shape cut from a mask
// picture, dragged by a press anywhere on it. Background and mask are named in the "SCREEN" section of
// the dialog's layout INI file.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>

class CBaseDialog : public QDialog {
    Q_OBJECT
public:
    CBaseDialog(QWidget* parent, QString iniPath, QString skinDir);

    const QString& IniPath() const { return m_iniPath; }
    const QString& SkinDir() const { return m_skinDir; }
    const QImage& Background() const { return m_background; }

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    // Runs each time the dialog is about to show after it was closed; derived dialogs place their
    // controls here after calling the base, which loads the skin.
    virtual void OnInitDialog();
    // Loads background and mask, sizes the dialog to the background and cuts its shape. A background or
    // mask that cannot be read ends the process: the program cannot show anything without its skin.
    void LoadSkin();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_iniPath;
    QString m_skinDir;
    QImage m_background;
    bool m_initialised = false;
    bool m_paintedSinceShow = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
