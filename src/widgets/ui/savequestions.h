#pragma once

class QString;
class QWidget;

// The two questions a save can lead to, shared by every window that saves a file.
namespace ui {

// Another program changed the file since it was read here.
enum class OnDisk { Overwrite, Reload, Cancel };
OnDisk askChangedOnDisk(QWidget *parent, const QString &file);

// The changes could not be saved and the list is about to be left.
enum class Unsaved { SaveAgain, Discard, Stay };
Unsaved askAfterFailedSave(QWidget *parent);

} // namespace ui
