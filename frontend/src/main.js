import './style.css';
import { startSplash } from './splash.js';

// Both values are fixed by the build from the same settings the shell is built with.
startSplash(window, {
  defaultAppUrl: __ORDANO_DEFAULT_APP_URL__,
  hostedDomain: __ORDANO_HOSTED_DOMAIN__,
});
