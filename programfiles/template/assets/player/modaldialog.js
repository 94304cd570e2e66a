// A modal dialog over the whole page (the password prompt, the full-screen
// question). While it is up the rest of the page is out of reach: inert, so
// nothing behind it takes a click or the keyboard, and no key reaches the
// page's own key handlers (an arrow would turn the book behind it). Tab goes
// round the dialog's own controls; Esc is its Cancel, when it has one.
(function (exports) {
  'use strict';

  const CONTROLS = 'input, button, select, textarea, a[href]';

  // options: { dialog (the dialog's element, named by the caller), className
  // (of the backdrop), covered (the elements it keeps out of reach), focus
  // (the control that takes the keyboard), cancel (what Esc does; without
  // it Esc does nothing) } -> { close() }: takes the dialog away and gives
  // the covered elements back.
  function openModalDialog(options) {
    const { dialog } = options;
    dialog.setAttribute('role', 'dialog');
    dialog.setAttribute('aria-modal', 'true');
    const back = document.createElement('div');
    back.className = 'q-dialog-back ' + (options.className || '');
    back.append(dialog);

    const held = (options.covered || []).filter((e) => e && !e.inert);
    for (const e of held) e.inert = true;

    // Caught on its way down, whatever has the focus (also the body, after a
    // click on the backdrop).
    const keys = (e) => {
      e.stopPropagation();
      if (e.key === 'Escape') {
        e.preventDefault();
        if (options.cancel) options.cancel();
      } else if (e.key === 'Tab') {
        e.preventDefault();
        const controls = [...dialog.querySelectorAll(CONTROLS)].filter((c) => !c.disabled);
        if (!controls.length) return;
        const at = controls.indexOf(document.activeElement);
        const step = e.shiftKey ? -1 : 1;
        const next = at < 0 ? (e.shiftKey ? controls.length - 1 : 0) : (at + step + controls.length) % controls.length;
        controls[next].focus();
      }
    };
    document.addEventListener('keydown', keys, true);
    document.body.append(back);
    (options.focus || dialog.querySelector(CONTROLS)).focus();

    let open = true;
    return {
      close() {
        if (!open) return;
        open = false;
        document.removeEventListener('keydown', keys, true);
        back.remove();
        for (const e of held) e.inert = false;
      },
    };
  }

  exports.openModalDialog = openModalDialog;
})(self.Quillora = self.Quillora || {});
