// Prints, as JSON, the book configuration the player's reader makes of a
// bookinfo.xml that carries no attribute at all: the player's defaults, for
// PlayerDefaultsTest.
'use strict';
const load = require('../player/load');

const D = load('bookdata');
process.stdout.write(JSON.stringify(D.readBookInfo(null)));
