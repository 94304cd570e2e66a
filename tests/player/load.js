// The player's logic modules as node sees them.
const path = require('node:path');

const moduleDir = path.join(__dirname, '..', '..', 'programfiles', 'template', 'assets', 'player');

module.exports = (name) => require(path.join(moduleDir, name + '.js'));
module.exports.templateDir = path.join(__dirname, '..', '..', 'programfiles', 'template');
