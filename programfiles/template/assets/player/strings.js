// The player's interface texts in the twenty languages of languages.xml,
// keyed by the language codes found there. Each list follows KEYS.
(function (exports) {
  'use strict';

  const KEYS = ['first', 'previous', 'next', 'last', 'back', 'forward', 'zoom', 'autoflip', 'search', 'highlight',
    'bookmark', 'notes', 'fullscreen', 'sound', 'help', 'info', 'toc', 'thumbs', 'email', 'sns', 'print', 'pdf',
    'download', 'issues', 'setting', 'about', 'close', 'password', 'ok', 'cancel', 'wrongPassword', 'noResults',
    'zoomTip', 'flipTip', 'missing', 'singlePage', 'doublePage', 'entirePdf', 'zoomIn', 'zoomOut', 'zoomFit',
    'previousHit', 'nextHit', 'goToPage', 'book'];

  const TEXTS = {
    eng: ['First page', 'Previous page', 'Next page', 'Last page', 'Back', 'Forward', 'Zoom', 'Auto flip', 'Search',
      'Highlight', 'Bookmarks', 'Notes', 'Full screen', 'Sound', 'Help', 'Information', 'Table of contents',
      'Thumbnails', 'Share by e-mail', 'Share', 'Print', 'Save as PDF', 'Download', 'Library', 'Language', 'About',
      'Close', 'Please enter the password', 'OK', 'Cancel', 'Wrong password', 'Nothing found', 'Click to zoom',
      'Click or drag the corner to turn the page', 'Some parts of this book could not be read', 'This page',
      'These two pages', 'The whole book',
      'Zoom in', 'Zoom out', 'Fit to screen', 'Previous result', 'Next result', 'Go to page', 'Book'],
    chs: ['首页', '上一页', '下一页', '末页', '后退', '前进', '缩放', '自动翻页', '搜索', '高亮', '书签', '笔记', '全屏',
      '声音', '帮助', '信息', '目录', '缩略图', '通过电子邮件分享', '分享', '打印', '另存为 PDF', '下载', '书库', '语言',
      '关于', '关闭', '请输入密码', '确定', '取消', '密码错误', '未找到', '单击缩放', '单击或拖动页角翻页',
      '本书的部分内容无法读取', '本页', '这两页', '整本书',
      '放大', '缩小', '适合屏幕', '上一个结果', '下一个结果', '转到页', '书'],
    cht: ['首頁', '上一頁', '下一頁', '末頁', '後退', '前進', '縮放', '自動翻頁', '搜尋', '標示', '書籤', '筆記', '全螢幕',
      '聲音', '說明', '資訊', '目錄', '縮圖', '以電子郵件分享', '分享', '列印', '另存為 PDF', '下載', '書庫', '語言',
      '關於', '關閉', '請輸入密碼', '確定', '取消', '密碼錯誤', '找不到', '按一下縮放', '按一下或拖曳頁角翻頁',
      '本書的部分內容無法讀取', '本頁', '這兩頁', '整本書',
      '放大', '縮小', '符合螢幕', '上一個結果', '下一個結果', '跳至頁', '書'],
    fra: ['Première page', 'Page précédente', 'Page suivante', 'Dernière page', 'Retour', 'Avancer', 'Zoom',
      'Défilement automatique', 'Rechercher', 'Surligner', 'Signets', 'Notes', 'Plein écran', 'Son', 'Aide',
      'Informations', 'Table des matières', 'Miniatures', 'Partager par e-mail', 'Partager', 'Imprimer',
      'Enregistrer en PDF', 'Télécharger', 'Bibliothèque', 'Langue', 'À propos', 'Fermer',
      'Veuillez saisir le mot de passe', 'OK', 'Annuler', 'Mot de passe incorrect', 'Aucun résultat',
      'Cliquez pour zoomer', 'Cliquez ou tirez le coin pour tourner la page',
      'Certaines parties de ce livre sont illisibles', 'Cette page', 'Ces deux pages', 'Le livre entier',
      'Agrandir', 'Réduire', 'Ajuster à l’écran', 'Résultat précédent', 'Résultat suivant', 'Aller à la page', 'Livre'],
    ptg: ['Primeira página', 'Página anterior', 'Próxima página', 'Última página', 'Voltar', 'Avançar', 'Zoom',
      'Virar automaticamente', 'Pesquisar', 'Destacar', 'Marcadores', 'Notas', 'Tela cheia', 'Som', 'Ajuda',
      'Informações', 'Sumário', 'Miniaturas', 'Compartilhar por e-mail', 'Compartilhar', 'Imprimir',
      'Salvar como PDF', 'Baixar', 'Biblioteca', 'Idioma', 'Sobre', 'Fechar', 'Digite a senha', 'OK', 'Cancelar',
      'Senha incorreta', 'Nada encontrado', 'Clique para ampliar', 'Clique ou arraste o canto para virar a página',
      'Algumas partes deste livro não puderam ser lidas', 'Esta página', 'Estas duas páginas', 'O livro inteiro',
      'Ampliar', 'Reduzir', 'Ajustar à tela', 'Resultado anterior', 'Próximo resultado', 'Ir para a página', 'Livro'],
    deu: ['Erste Seite', 'Vorherige Seite', 'Nächste Seite', 'Letzte Seite', 'Zurück', 'Vorwärts', 'Zoom',
      'Automatisch blättern', 'Suchen', 'Markieren', 'Lesezeichen', 'Notizen', 'Vollbild', 'Ton', 'Hilfe',
      'Information', 'Inhaltsverzeichnis', 'Miniaturansichten', 'Per E-Mail teilen', 'Teilen', 'Drucken',
      'Als PDF speichern', 'Herunterladen', 'Bibliothek', 'Sprache', 'Über', 'Schließen',
      'Bitte geben Sie das Passwort ein', 'OK', 'Abbrechen', 'Falsches Passwort', 'Nichts gefunden',
      'Zum Vergrößern klicken', 'Klicken oder die Ecke ziehen, um umzublättern',
      'Teile dieses Buches konnten nicht gelesen werden', 'Diese Seite', 'Diese beiden Seiten', 'Das ganze Buch',
      'Vergrößern', 'Verkleinern', 'An Bildschirm anpassen', 'Vorheriger Treffer', 'Nächster Treffer', 'Gehe zu Seite', 'Buch'],
    jpn: ['最初のページ', '前のページ', '次のページ', '最後のページ', '戻る', '進む', 'ズーム', '自動めくり', '検索',
      'ハイライト', 'しおり', 'メモ', '全画面', 'サウンド', 'ヘルプ', '情報', '目次', 'サムネイル', 'メールで共有', '共有',
      '印刷', 'PDF として保存', 'ダウンロード', 'ライブラリ', '言語', 'このブックについて', '閉じる',
      'パスワードを入力してください', 'OK', 'キャンセル', 'パスワードが違います', '見つかりません', 'クリックでズーム',
      'クリックまたは角をドラッグしてページをめくる', 'このブックの一部を読み込めませんでした', 'このページ',
      'この 2 ページ', 'ブック全体',
      '拡大', '縮小', '画面に合わせる', '前の結果', '次の結果', 'ページへ移動', '本'],
    esn: ['Primera página', 'Página anterior', 'Página siguiente', 'Última página', 'Atrás', 'Adelante', 'Zoom',
      'Pasar automáticamente', 'Buscar', 'Resaltar', 'Marcadores', 'Notas', 'Pantalla completa', 'Sonido', 'Ayuda',
      'Información', 'Índice', 'Miniaturas', 'Compartir por correo', 'Compartir', 'Imprimir', 'Guardar como PDF',
      'Descargar', 'Biblioteca', 'Idioma', 'Acerca de', 'Cerrar', 'Introduzca la contraseña', 'Aceptar', 'Cancelar',
      'Contraseña incorrecta', 'No se encontró nada', 'Haga clic para ampliar',
      'Haga clic o arrastre la esquina para pasar la página', 'Algunas partes de este libro no se pudieron leer',
      'Esta página', 'Estas dos páginas', 'El libro entero',
      'Acercar', 'Alejar', 'Ajustar a la pantalla', 'Resultado anterior', 'Resultado siguiente', 'Ir a la página', 'Libro'],
    nld: ['Eerste pagina', 'Vorige pagina', 'Volgende pagina', 'Laatste pagina', 'Terug', 'Vooruit', 'Zoom',
      'Automatisch bladeren', 'Zoeken', 'Markeren', 'Bladwijzers', 'Notities', 'Volledig scherm', 'Geluid', 'Help',
      'Informatie', 'Inhoudsopgave', 'Miniaturen', 'Delen per e-mail', 'Delen', 'Afdrukken', 'Opslaan als PDF',
      'Downloaden', 'Bibliotheek', 'Taal', 'Over', 'Sluiten', 'Voer het wachtwoord in', 'OK', 'Annuleren',
      'Onjuist wachtwoord', 'Niets gevonden', 'Klik om te zoomen', 'Klik of sleep de hoek om de pagina om te slaan',
      'Delen van dit boek konden niet worden gelezen', 'Deze pagina', "Deze twee pagina's", 'Het hele boek',
      'Inzoomen', 'Uitzoomen', 'Aanpassen aan scherm', 'Vorig resultaat', 'Volgend resultaat', 'Ga naar pagina', 'Boek'],
    rus: ['Первая страница', 'Предыдущая страница', 'Следующая страница', 'Последняя страница', 'Назад', 'Вперёд',
      'Масштаб', 'Автолистание', 'Поиск', 'Выделить', 'Закладки', 'Заметки', 'Во весь экран', 'Звук', 'Справка',
      'Информация', 'Содержание', 'Миниатюры', 'Отправить по почте', 'Поделиться', 'Печать', 'Сохранить как PDF',
      'Скачать', 'Библиотека', 'Язык', 'О книге', 'Закрыть', 'Введите пароль', 'ОК', 'Отмена', 'Неверный пароль',
      'Ничего не найдено', 'Щёлкните для увеличения', 'Щёлкните или потяните за угол, чтобы перевернуть страницу',
      'Часть книги не удалось прочитать', 'Эта страница', 'Эти две страницы', 'Вся книга',
      'Увеличить', 'Уменьшить', 'По размеру экрана', 'Предыдущий результат', 'Следующий результат', 'Перейти к странице', 'Книга'],
    arb: ['الصفحة الأولى', 'الصفحة السابقة', 'الصفحة التالية', 'الصفحة الأخيرة', 'رجوع', 'تقدم', 'تكبير',
      'تقليب تلقائي', 'بحث', 'تظليل', 'الإشارات المرجعية', 'ملاحظات', 'ملء الشاشة', 'الصوت', 'تعليمات', 'معلومات',
      'جدول المحتويات', 'صور مصغرة', 'مشاركة بالبريد الإلكتروني', 'مشاركة', 'طباعة', 'حفظ بصيغة PDF', 'تنزيل',
      'المكتبة', 'اللغة', 'حول', 'إغلاق', 'الرجاء إدخال كلمة المرور', 'موافق', 'إلغاء', 'كلمة المرور غير صحيحة',
      'لم يتم العثور على شيء', 'انقر للتكبير', 'انقر أو اسحب الزاوية لقلب الصفحة', 'تعذرت قراءة بعض أجزاء هذا الكتاب',
      'هذه الصفحة', 'هاتان الصفحتان', 'الكتاب كله',
      'تكبير', 'تصغير', 'ملاءمة للشاشة', 'النتيجة السابقة', 'النتيجة التالية', 'الانتقال إلى الصفحة', 'الكتاب'],
    kor: ['첫 페이지', '이전 페이지', '다음 페이지', '마지막 페이지', '뒤로', '앞으로', '확대/축소', '자동 넘기기', '검색',
      '강조', '책갈피', '메모', '전체 화면', '소리', '도움말', '정보', '목차', '미리 보기', '이메일로 공유', '공유', '인쇄',
      'PDF로 저장', '다운로드', '라이브러리', '언어', '정보 보기', '닫기', '암호를 입력하세요', '확인', '취소',
      '암호가 틀렸습니다', '찾을 수 없습니다', '클릭하여 확대', '클릭하거나 모서리를 끌어 페이지 넘기기',
      '이 책의 일부를 읽을 수 없습니다', '이 페이지', '이 두 페이지', '책 전체',
      '확대', '축소', '화면에 맞추기', '이전 결과', '다음 결과', '페이지로 이동', '책'],
    ita: ['Prima pagina', 'Pagina precedente', 'Pagina successiva', 'Ultima pagina', 'Indietro', 'Avanti', 'Zoom',
      'Sfoglia automaticamente', 'Cerca', 'Evidenzia', 'Segnalibri', 'Note', 'Schermo intero', 'Audio', 'Guida',
      'Informazioni', 'Indice', 'Miniature', 'Condividi via e-mail', 'Condividi', 'Stampa', 'Salva come PDF',
      'Scarica', 'Biblioteca', 'Lingua', 'Informazioni sul libro', 'Chiudi', 'Inserire la password', 'OK', 'Annulla',
      'Password errata', 'Nessun risultato', "Fare clic per ingrandire",
      "Fare clic o trascinare l'angolo per girare pagina", 'Alcune parti di questo libro non sono leggibili',
      'Questa pagina', 'Queste due pagine', "L'intero libro",
      'Ingrandisci', 'Riduci', 'Adatta allo schermo', 'Risultato precedente', 'Risultato successivo', 'Vai alla pagina', 'Libro'],
    nor: ['Første side', 'Forrige side', 'Neste side', 'Siste side', 'Tilbake', 'Fremover', 'Zoom', 'Bla automatisk',
      'Søk', 'Uthev', 'Bokmerker', 'Notater', 'Fullskjerm', 'Lyd', 'Hjelp', 'Informasjon', 'Innhold', 'Miniatyrer',
      'Del på e-post', 'Del', 'Skriv ut', 'Lagre som PDF', 'Last ned', 'Bibliotek', 'Språk', 'Om', 'Lukk',
      'Skriv inn passordet', 'OK', 'Avbryt', 'Feil passord', 'Ingen treff', 'Klikk for å zoome',
      'Klikk eller dra hjørnet for å bla om', 'Deler av denne boken kunne ikke leses', 'Denne siden',
      'Disse to sidene', 'Hele boken',
      'Zoom inn', 'Zoom ut', 'Tilpass skjermen', 'Forrige treff', 'Neste treff', 'Gå til side', 'Bok'],
    heb: ['עמוד ראשון', 'עמוד קודם', 'עמוד הבא', 'עמוד אחרון', 'אחורה', 'קדימה', 'זום', 'דפדוף אוטומטי', 'חיפוש',
      'הדגשה', 'סימניות', 'הערות', 'מסך מלא', 'צליל', 'עזרה', 'מידע', 'תוכן עניינים', 'תמונות ממוזערות',
      'שיתוף בדוא"ל', 'שיתוף', 'הדפסה', 'שמירה כ-PDF', 'הורדה', 'ספרייה', 'שפה', 'אודות', 'סגירה', 'נא להזין סיסמה',
      'אישור', 'ביטול', 'סיסמה שגויה', 'לא נמצא דבר', 'לחצו להגדלה', 'לחצו או גררו את הפינה כדי להפוך דף',
      'חלקים מהספר לא נקראו', 'עמוד זה', 'שני העמודים האלה', 'הספר כולו',
      'הגדלה', 'הקטנה', 'התאמה למסך', 'התוצאה הקודמת', 'התוצאה הבאה', 'מעבר לעמוד', 'ספר'],
    sve: ['Första sidan', 'Föregående sida', 'Nästa sida', 'Sista sidan', 'Bakåt', 'Framåt', 'Zooma', 'Bläddra automatiskt',
      'Sök', 'Markera', 'Bokmärken', 'Anteckningar', 'Helskärm', 'Ljud', 'Hjälp', 'Information', 'Innehåll',
      'Miniatyrer', 'Dela via e-post', 'Dela', 'Skriv ut', 'Spara som PDF', 'Ladda ner', 'Bibliotek', 'Språk', 'Om',
      'Stäng', 'Ange lösenordet', 'OK', 'Avbryt', 'Fel lösenord', 'Inget hittades', 'Klicka för att zooma',
      'Klicka eller dra i hörnet för att bläddra', 'Delar av boken kunde inte läsas', 'Den här sidan',
      'De här två sidorna', 'Hela boken',
      'Zooma in', 'Zooma ut', 'Anpassa till skärmen', 'Föregående träff', 'Nästa träff', 'Gå till sida', 'Bok'],
    den: ['Første side', 'Forrige side', 'Næste side', 'Sidste side', 'Tilbage', 'Frem', 'Zoom', 'Bladr automatisk',
      'Søg', 'Fremhæv', 'Bogmærker', 'Noter', 'Fuld skærm', 'Lyd', 'Hjælp', 'Information', 'Indhold', 'Miniaturer',
      'Del via e-mail', 'Del', 'Udskriv', 'Gem som PDF', 'Download', 'Bibliotek', 'Sprog', 'Om', 'Luk',
      'Indtast adgangskoden', 'OK', 'Annuller', 'Forkert adgangskode', 'Intet fundet', 'Klik for at zoome',
      'Klik eller træk hjørnet for at bladre', 'Dele af bogen kunne ikke læses', 'Denne side', 'Disse to sider',
      'Hele bogen',
      'Zoom ind', 'Zoom ud', 'Tilpas til skærmen', 'Forrige resultat', 'Næste resultat', 'Gå til side', 'Bog'],
    hun: ['Első oldal', 'Előző oldal', 'Következő oldal', 'Utolsó oldal', 'Vissza', 'Előre', 'Nagyítás',
      'Automatikus lapozás', 'Keresés', 'Kiemelés', 'Könyvjelzők', 'Jegyzetek', 'Teljes képernyő', 'Hang', 'Súgó',
      'Információ', 'Tartalomjegyzék', 'Miniatűrök', 'Megosztás e-mailben', 'Megosztás', 'Nyomtatás',
      'Mentés PDF-ként', 'Letöltés', 'Könyvtár', 'Nyelv', 'Névjegy', 'Bezárás', 'Adja meg a jelszót', 'OK', 'Mégse',
      'Hibás jelszó', 'Nincs találat', 'Kattintson a nagyításhoz', 'Kattintson vagy húzza a sarkot a lapozáshoz',
      'A könyv egyes részei nem olvashatók', 'Ez az oldal', 'Ez a két oldal', 'Az egész könyv',
      'Nagyítás', 'Kicsinyítés', 'Képernyőhöz igazítás', 'Előző találat', 'Következő találat', 'Ugrás oldalra', 'Könyv'],
    tur: ['İlk sayfa', 'Önceki sayfa', 'Sonraki sayfa', 'Son sayfa', 'Geri', 'İleri', 'Yakınlaştır', 'Otomatik çevir',
      'Ara', 'Vurgula', 'Yer imleri', 'Notlar', 'Tam ekran', 'Ses', 'Yardım', 'Bilgi', 'İçindekiler',
      'Küçük resimler', 'E-posta ile paylaş', 'Paylaş', 'Yazdır', 'PDF olarak kaydet', 'İndir', 'Kitaplık', 'Dil',
      'Hakkında', 'Kapat', 'Lütfen parolayı girin', 'Tamam', 'İptal', 'Yanlış parola', 'Hiçbir şey bulunamadı',
      'Yakınlaştırmak için tıklayın', 'Sayfayı çevirmek için tıklayın veya köşeyi sürükleyin',
      'Bu kitabın bazı bölümleri okunamadı', 'Bu sayfa', 'Bu iki sayfa', 'Kitabın tamamı',
      'Yakınlaştır', 'Uzaklaştır', 'Ekrana sığdır', 'Önceki sonuç', 'Sonraki sonuç', 'Sayfaya git', 'Kitap'],
    gre: ['Πρώτη σελίδα', 'Προηγούμενη σελίδα', 'Επόμενη σελίδα', 'Τελευταία σελίδα', 'Πίσω', 'Εμπρός', 'Ζουμ',
      'Αυτόματο γύρισμα', 'Αναζήτηση', 'Επισήμανση', 'Σελιδοδείκτες', 'Σημειώσεις', 'Πλήρης οθόνη', 'Ήχος',
      'Βοήθεια', 'Πληροφορίες', 'Περιεχόμενα', 'Μικρογραφίες', 'Κοινοποίηση με e-mail', 'Κοινοποίηση', 'Εκτύπωση',
      'Αποθήκευση ως PDF', 'Λήψη', 'Βιβλιοθήκη', 'Γλώσσα', 'Σχετικά', 'Κλείσιμο', 'Εισαγάγετε τον κωδικό', 'OK',
      'Άκυρο', 'Λάθος κωδικός', 'Δεν βρέθηκε τίποτα', 'Κάντε κλικ για ζουμ',
      'Κάντε κλικ ή σύρετε τη γωνία για να γυρίσετε σελίδα', 'Ορισμένα μέρη του βιβλίου δεν διαβάστηκαν',
      'Αυτή η σελίδα', 'Αυτές οι δύο σελίδες', 'Ολόκληρο το βιβλίο',
      'Μεγέθυνση', 'Σμίκρυνση', 'Προσαρμογή στην οθόνη', 'Προηγούμενο αποτέλεσμα', 'Επόμενο αποτέλεσμα', 'Μετάβαση στη σελίδα', 'Βιβλίο'],
  };

  // The language tag of each interface language, for <html lang>.
  const LANGUAGE_TAGS = { eng: 'en', chs: 'zh-Hans', cht: 'zh-Hant', fra: 'fr', ptg: 'pt', deu: 'de', jpn: 'ja', esn: 'es', nld: 'nl', rus: 'ru', arb: 'ar', kor: 'ko', ita: 'it', nor: 'nb', heb: 'he', sve: 'sv', den: 'da', hun: 'hu', tur: 'tr', gre: 'el' };

  const RIGHT_TO_LEFT_SCRIPTS = ['arb', 'heb'];

  // { key: text } for a language code; unknown codes and missing texts fall
  // back to English.
  function interfaceTexts(code) {
    const list = TEXTS[String(code || '').toLowerCase()] || TEXTS.eng;
    const result = {};
    KEYS.forEach((key, i) => { result[key] = list[i] || TEXTS.eng[i]; });
    return result;
  }

  // The language tag of the texts interfaceTexts(code) gives.
  function languageTag(code) {
    return LANGUAGE_TAGS[String(code || '').toLowerCase()] || 'en';
  }

  exports.INTERFACE_KEYS = KEYS;
  exports.languageTag = languageTag;
  exports.INTERFACE_LANGUAGES = Object.keys(TEXTS);
  exports.interfaceTexts = interfaceTexts;
  exports.isRightToLeftScript = (code) => RIGHT_TO_LEFT_SCRIPTS.includes(String(code || '').toLowerCase());
  exports.rawInterfaceTexts = (code) => TEXTS[code];
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
