// The prompt for a book's password, on the spread player and on the phone
// pages: a modal dialog (modaldialog.js) named by the label of its field.
(function (exports) {
  'use strict';

  const Q = exports;

  function make(tag, className, attributes) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    for (const [k, v] of Object.entries(attributes || {})) node.setAttribute(k, v);
    return node;
  }

  // options: { texts (interface texts), gate (passwordGate), covered (the
  // elements it keeps out of reach), opened (called once the password is
  // right, after the prompt is gone) }
  function askPassword(options) {
    const { texts, gate } = options;
    const label = make('label', 'q-password-label', { id: 'q-password-label', for: 'q-password-input' });
    label.textContent = texts.password;
    const input = make('input', '', { id: 'q-password-input', type: 'password', autocomplete: 'off' });
    const error = make('div', 'q-error', { role: 'alert' });
    const ok = make('button', 'q-ok', { type: 'submit' });
    ok.textContent = texts.ok;
    const buttons = make('div', 'q-buttons');
    buttons.append(ok);
    const form = make('form', 'q-dialog', { 'aria-labelledby': label.id });
    form.append(label, input, error, buttons);

    const dialog = Q.openModalDialog({ dialog: form, className: 'q-password', covered: options.covered, focus: input });
    form.addEventListener('submit', (e) => {
      e.preventDefault();
      if (!gate.check(input.value)) {
        error.textContent = texts.wrongPassword;
        input.select();
        return;
      }
      dialog.close();
      options.opened();
    });
  }

  exports.askPassword = askPassword;
})(self.Quillora = self.Quillora || {});
