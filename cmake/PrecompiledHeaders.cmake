# Precompiled headers: most of a file's compile time goes into parsing the Qt
# and standard headers, the same ones in nearly every file of a library. Each
# list is parsed once per target instead of once per file. Only headers from
# outside the tree: the layers' include views stay the only way to the
# project's own headers.
set(QUILLORA_PCH_CORE <QByteArray> <QDir> <QFile> <QFileInfo> <QString> <QStringList>
  <algorithm> <functional> <memory> <vector>)
set(QUILLORA_PCH_GUI ${QUILLORA_PCH_CORE} <QImage> <QList> <QPoint> <QRect> <QSize>)
set(QUILLORA_PCH_WIDGETS ${QUILLORA_PCH_GUI} <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog>
  <QHBoxLayout> <QLabel> <QLineEdit> <QPushButton> <QStyle> <QVBoxLayout> <QWidget>)
